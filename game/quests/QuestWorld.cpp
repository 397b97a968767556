/*
 * Stands between the quest types and the quests manager: reports pass on only for the current
 * quest, and lookups of the player's parts are gathered in one place. It holds no state, so each
 * call asks the manager or the scene afresh.
 */
#include "game/quests/QuestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/hex/PlayerHexDetector.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsManager.h"

namespace game {

QuestsManager* QuestWorld::Manager() {
    return QuestsManager::Instance();
}

bool QuestWorld::IsCurrent(const Quest& quest) {
    return quest.IsCurrentQuest();
}

void QuestWorld::SetProgression(const Quest& quest, int value) {
    if (!IsCurrent(quest)) return;
    QuestsManager* manager = Manager();
    // Types that look every frame report the same value again and again; the
    // manager saves each report, so an unchanged value below the target is
    // not passed on.
    if (value == manager->CurrentProgression() && value < quest.TargetValue) return;
    // With a target of 5, a repeated 3 stops above, but a repeated 5 still gets here, so a quest
    // already at its target can be completed.
    manager->SetQuestProgression(value);
}

void QuestWorld::IncreaseProgression(const Quest& quest, float value) {
    if (IsCurrent(quest)) Manager()->IncreaseQuestProgression(value);
}

void QuestWorld::Complete(const Quest& quest) {
    SetProgression(quest, quest.TargetValue);
}

// The game manager's player comes first; the scene search covers a missing manager or one without
// a player.
Player* QuestWorld::GetPlayer() {
    if (GameManager* game = GameManager::Instance())
        if (game::Player* player = game->Player.Get()) return player;
    return engine::Runtime::Current().FindObjectOfType<Player>();
}

engine::Animator* QuestWorld::PlayerAnimator() {
    // A missing player or model animator ends in null, which callers must expect.
    Player* player = GetPlayer();
    game::PlayerAnimator* animator = player ? player->playerAnimator.Get() : nullptr;
    return animator ? animator->GetAnimator() : nullptr;
}

PlayerHexDetector* QuestWorld::HexDetector() {
    if (Player* player = GetPlayer())
        if (PlayerHexDetector* detector = player->playerHexDetector.Get()) return detector;
    return engine::Runtime::Current().FindObjectOfType<PlayerHexDetector>(true);
}

}  // namespace game
