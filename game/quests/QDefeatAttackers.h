#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

class AttackerNPC;

// Completes when every one of its attackers is gone, inactive or dead; the
// progress counts them. The attackers stand still until the quest starts
// (after its camera visit), then act.
class QDefeatAttackers : public Quest {
public:
    static constexpr float kCameraVisitWait = 1;

    std::vector<engine::Ref<AttackerNPC>> attackers;
    // Once finished, every later load removes the attackers.
    bool destroyAttackersIfCompleted = false;
    bool activateAttackModeAtStart = false;
    // The weapon is put away when the quest ends.
    bool deactivateAttackModeAtStart = false;

    static void Reflect(engine::TypeBuilder& t);

    void OnQuestStarted() override;
    void ManualUpdate() override;
    void OnQuestEnded() override;
    void ApplyResultsAfterGameLoad() override;
    // A development aid: kills every attacker at once.
    void Editor_CompleteForcefully();

    // Attackers that no longer exist, are inactive or are dead.
    int DefeatedCount() const;

private:
    engine::Sequence StartAttackers();
};

}  // namespace game
