#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/quests/Quest.h"

namespace game {

class NPC;
class Player;

// Waits while a character walks up to the player; completes once it is
// closer than npcReachDistance. A character far away is first put down near
// the player, so the walk is short; a villager is healed on the way.
class QWaitNPCWalk : public Quest {
public:
    // Further than this from the player, the character is put down near it.
    static constexpr float kFarDistance = 12;
    static constexpr float kPlaceSearchRange = 5;

    engine::Ref<NPC> npc;
    float npcReachDistance = 2;
    bool setPlayerCantMove = false;

    static void Reflect(engine::TypeBuilder& t);

    void Prepare() override;
    void OnQuestStarted() override;
    void ManualUpdate() override;
    void OnQuestEnded() override;
    void ApplyResultsAfterGameLoad() override;

private:
    void PlaceNearPlayer(NPC& character, const engine::Vector3& playerPosition);

    engine::Ref<Player> _player;
    bool _isWaiting = false;
};

}  // namespace game
