#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

class Damageable;

// Completes when every one of its targets is gone or dead; the progress
// counts them. It may let the player's tools and weapons strike only these
// while it runs.
class QDefeatTargets : public Quest {
public:
    std::vector<engine::Ref<Damageable>> damageables;
    bool isPlayerOnlyCanAttackToThese = false;

    static void Reflect(engine::TypeBuilder& t);

    void OnQuestStarted() override;
    void ManualUpdate() override;
    void OnQuestEnded() override;
    void ApplyResultsAfterGameLoad() override;
    // A development aid: kills every target at once.
    void Editor_CompleteForcefully();

    // Targets that no longer exist or are dead.
    int DefeatedCount() const;
};

}  // namespace game
