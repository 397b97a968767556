/*
 * Watches a list of damageable targets and reports at each update how many are gone. If the flag
 * is set, the start also narrows the player's harvesting and weapons to those targets, and the end
 * of the current quest lifts that limit from both.
 */
#include "game/quests/QDefeatTargets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/damageables/Damageable.h"
#include "game/harvesting/PlayerHarvestManager.h"
#include "game/player/Player.h"
#include "game/player/WeaponsAttackManager.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QDefeatTargets)

void QDefeatTargets::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("damageables", &QDefeatTargets::damageables)
        .Field("isPlayerOnlyCanAttackToThese", &QDefeatTargets::isPlayerOnlyCanAttackToThese);
}

void QDefeatTargets::OnQuestStarted() {
    Quest::OnQuestStarted();
    if (!isPlayerOnlyCanAttackToThese) return;
    Player* player = QuestWorld::GetPlayer();
    if (!player) return;
    std::vector<Damageable*> targets;
    // The list is built once, from the references that resolve at the start. Both managers receive
    // the same targets, and either manager may be absent without stopping the other.
    for (const auto& target : damageables)
        if (Damageable* d = target.Get()) targets.push_back(d);
    if (PlayerHarvestManager* harvest = player->GetPlayerHarvestManager())
        harvest->SetOnlyAttackTargets(targets);
    if (WeaponsAttackManager* weapons = player->GetWeaponsAttackManager())
        weapons->SetOnlyAttackTargets(targets);
}

// Being inactive does not count here: of three targets, one destroyed, one dead and one alive but
// switched off, the result is 2.
int QDefeatTargets::DefeatedCount() const {
    int count = 0;
    for (const auto& target : damageables)
        if (const Damageable* d = target.Get(); !d || !d->IsAlive()) ++count;
    return count;
}

void QDefeatTargets::ManualUpdate() {
    Quest::ManualUpdate();
    QuestWorld::SetProgression(*this, DefeatedCount());
}

void QDefeatTargets::OnQuestEnded() {
    Quest::OnQuestEnded();
    // The flag is tested again so that a quest which set no limit does not clear one set
    // elsewhere.
    if (!IsCurrentQuest() || !isPlayerOnlyCanAttackToThese) return;
    Player* player = QuestWorld::GetPlayer();
    if (!player) return;
    if (PlayerHarvestManager* harvest = player->GetPlayerHarvestManager())
        harvest->ResetOnlyAttackTargets();
    if (WeaponsAttackManager* weapons = player->GetWeaponsAttackManager())
        weapons->ResetOnlyAttackTargets();
}

void QDefeatTargets::ApplyResultsAfterGameLoad() {
    Quest::ApplyResultsAfterGameLoad();
    if (!isNeedsToApplyResultsAfterGameLoad || !IsInTargetLevel()) return;
    // This removal does not depend on isPlayerOnlyCanAttackToThese, which concerns only the time
    // the quest runs.
    for (const auto& target : damageables)
        if (Damageable* d = target.Get()) engine::Runtime::Current().Destroy(&d->GetGameObject());
}

void QDefeatTargets::Editor_CompleteForcefully() {
    for (const auto& target : damageables)
        if (Damageable* d = target.Get(); d && d->IsAlive()) d->KillForcefully();
}

}  // namespace game
