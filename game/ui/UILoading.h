#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"

namespace game {

// The loading screen of the boot: a bar that fills from 0 to 1.
class UILoading : public engine::Behaviour {
public:
    // A filled image: its fill shows the progress.
    engine::Ref<engine::Image> loadingBarFill;

    static void Reflect(engine::TypeBuilder& t) { t.Field("loadingBarFill", &UILoading::loadingBarFill); }

    // Values outside 0..1 (and not-a-number) are held to the range.
    void SetProgress(float progress);
    float Progress() const { return _progress; }

private:
    float _progress = 0;
};

}  // namespace game
