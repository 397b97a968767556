#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

class Construction;
class SpendArea;

// Completes when its construction is paid off in play, or shortly after its
// start when the construction is complete already. An optional spend area
// stays hidden until the quest starts.
class QCompleteConstruction : public Quest {
public:
    // The construction binds on its first frame; it is looked at this long
    // after the quest's first frame.
    static constexpr float kAlreadyCompletedCheckSeconds = 0.1f;

    engine::Ref<Construction> construction;
    engine::Ref<SpendArea> spendArea;

    static void Reflect(engine::TypeBuilder& t);

    void Prepare() override;
    void OnQuestStarted() override;
    void OnQuestEnded() override;

private:
    void OnConstructionCompleted(bool isJustNow);
    engine::Sequence CheckAlreadyCompleted();

    engine::SequenceHandle _check;
};

}  // namespace game
