#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// The loading screen of the boot: shows a progress value from 0 to 1.
class UILoading : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}
    void SetProgress(float progress) { _progress = progress; }
    float Progress() const { return _progress; }

private:
    float _progress = 0;
};

}  // namespace game
