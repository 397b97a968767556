#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

class SpendArea;

// Shows its spend area when it starts (hidden until then) and sets the
// progress to 1 once the area owes nothing more. A finished one empties the
// area at load and lets it complete as a replay, so what the completion
// leaves (a raised level, an unlock) is restored without being paid again.
class QCompleteSpendArea : public Quest {
public:
    static constexpr float kAppearSeconds = 0.25f;

    engine::Ref<SpendArea> spendArea;

    static void Reflect(engine::TypeBuilder& t);

    void Prepare() override;
    void OnQuestStarted() override;
    void ManualUpdate() override;
    void ApplyResultsAfterGameLoad() override;

private:
    void KeepFullScale();

    bool _isFullScaleKept = false;
    engine::Vector3 _fullScale{1, 1, 1};
};

}  // namespace game
