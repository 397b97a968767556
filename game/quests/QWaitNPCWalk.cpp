/*
 * Brings a character to the player and completes the quest when the two are close enough.
 * OnQuestStarted finds both, moves a distant character nearer, turns it and sets it walking;
 * ManualUpdate then measures the distance each frame, and OnQuestEnded stops the walk and gives
 * movement back. _isWaiting is the gate between them: it is set only when both player and
 * character exist, and cleared before completion.
 */
#include "game/quests/QWaitNPCWalk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/navigation/Navigation.h"
#include "game/extensions/NavmeshExtensions.h"
#include "game/npc/AnimatorHandler.h"
#include "game/npc/NPC.h"
#include "game/npc/Villager.h"
#include "game/player/Player.h"
#include "game/quests/QuestWorld.h"

namespace game {

ENGINE_REGISTER_TYPE(QWaitNPCWalk)

void QWaitNPCWalk::Reflect(engine::TypeBuilder& t) {
    Quest::Reflect(t);
    t.Field("npc", &QWaitNPCWalk::npc)
        .Field("npcReachDistance", &QWaitNPCWalk::npcReachDistance)
        .Field("setPlayerCantMove", &QWaitNPCWalk::setPlayerCantMove);
}

void QWaitNPCWalk::Prepare() {
    Quest::Prepare();
    _player = QuestWorld::GetPlayer();
}

void QWaitNPCWalk::OnQuestStarted() {
    Quest::OnQuestStarted();
    // Prepare may have found no player yet, so the lookup is tried again here.
    if (!_player) _player = QuestWorld::GetPlayer();
    Player* player = _player.Get();
    NPC* character = npc.Get();
    if (!player || !character) {
        engine::Log::Error("QWaitNPCWalk '" + GetGameObject().Name() + "' has no " +
                           (character ? "player" : "character") + "; it can never complete");
        // Leaves before _isWaiting is set and before the player is locked, so ManualUpdate stays
        // idle and movement is untouched.
        return;
    }
    _isWaiting = true;
    if (setPlayerCantMove) player->SetIsCanMove(false);
    const engine::Vector3 playerPosition = player->GetTransform().Position();
    if (glm::distance(character->GetTransform().Position(), playerPosition) > kFarDistance)
        PlaceNearPlayer(*character, playerPosition);
    // The position is read again because PlaceNearPlayer may just have changed it.
    engine::Vector3 toPlayer = playerPosition - character->GetTransform().Position();
    // Dropping the height keeps the character upright, and the length check below avoids
    // normalizing a zero vector when it stands right at the player.
    toPlayer.y = 0;
    if (glm::length(toPlayer) > 1e-4f)
        character->GetTransform().SetForward(glm::normalize(toPlayer));
    AnimatorHandler* animation = character->GetAnimatorHandler();
    // A villager is given the player's transform as its target; any other character with an agent
    // gets the position the player had at the start, and its walking animation is switched on
    // here.
    if (auto* villager = dynamic_cast<Villager*>(character)) {
        villager->Healed();
        villager->SetMovementTarget(&player->GetTransform(), npcReachDistance);
    } else if (engine::NavMeshAgent* agent = character->Agent()) {
        agent->SetDestination(playerPosition);
        agent->SetIsStopped(false);
        if (animation) animation->SetBooleanVariable("IsMoving", true);
    }
    if (animation) animation->SetFloatVariable("IsRunning", 1);
}

void QWaitNPCWalk::PlaceNearPlayer(NPC& character, const engine::Vector3& playerPosition) {
    // With a reach of 2 the offset is 4 on both x and z, so the search centres about 5.7 from the
    // player: outside the reach, yet well under kFarDistance.
    const float offset = 2 * npcReachDistance;
    const engine::Vector3 near = playerPosition + engine::Vector3(-offset, 0, -offset);
    engine::Vector3 point;
    NavmeshExtensions::RandomPoint(near, kPlaceSearchRange, point, 0, engine::Navigation::kWalkableAreas);
    // Switched off and on again so its agent joins the mesh at the new place.
    character.GetGameObject().SetActive(false);
    character.GetTransform().SetPosition(point);
    character.GetGameObject().SetActive(true);
    if (engine::NavMeshAgent* agent = character.Agent()) agent->Warp(point);
}

void QWaitNPCWalk::ManualUpdate() {
    Quest::ManualUpdate();
    if (!_isWaiting) return;
    const Player* player = _player.Get();
    const NPC* character = npc.Get();
    if (!player || !character) return;
    // The test is strict: at exactly npcReachDistance the quest keeps waiting. Height counts too,
    // as this is the full 3D distance.
    if (glm::distance(player->GetTransform().Position(), character->GetTransform().Position()) >=
        npcReachDistance)
        return;
    // ManualUpdate goes on being called while the quest is completed, so the flag is cleared first
    // to complete only once.
    _isWaiting = false;
    QuestWorld::Complete(*this);
}

void QWaitNPCWalk::OnQuestEnded() {
    Quest::OnQuestEnded();
    if (!IsCurrentQuest()) return;
    _isWaiting = false;
    if (NPC* character = npc.Get()) {
        if (engine::NavMeshAgent* agent = character->Agent();
            agent && agent->IsActiveAndEnabled()) {
            agent->ResetPath();
            agent->SetIsStopped(true);
        }
        if (AnimatorHandler* animation = character->GetAnimatorHandler())
            animation->SetBooleanVariable("IsMoving", false);
    }
    // Movement is given back only if this quest took it, so a lock set elsewhere is left alone.
    if (Player* player = _player.Get(); player && setPlayerCantMove) player->SetIsCanMove(true);
}

void QWaitNPCWalk::ApplyResultsAfterGameLoad() {
    Quest::ApplyResultsAfterGameLoad();
    if (!IsInTargetLevel()) return;
    // Healing is the lasting result, repeated after a load in the target level; other characters
    // need nothing here.
    if (auto* villager = dynamic_cast<Villager*>(npc.Get())) villager->Healed();
}

}  // namespace game
