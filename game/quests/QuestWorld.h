#pragma once

namespace engine {
class Animator;
}

namespace game {

class PlayerHexDetector;
class Player;
class Quest;
class QuestsManager;

// What the quest types share: whether a quest is the current one, and
// reporting its progress only then, so a notification that reaches a quest
// which is not current (a finished one still subscribed, a waiting one) never
// moves the chain. Also the player's parts that several types steer.
class QuestWorld {
public:
    static QuestsManager* Manager();
    static bool IsCurrent(const Quest& quest);
    // Sets the progress of the current quest; refused for any other quest,
    // and left alone when it would not change (each change is saved).
    static void SetProgression(const Quest& quest, int value);
    static void IncreaseProgression(const Quest& quest, float value);
    // Sets the progress to the quest's own target.
    static void Complete(const Quest& quest);

    static Player* GetPlayer();
    // The animator of the player's model, or null.
    static engine::Animator* PlayerAnimator();
    // The player's hex detector (the unlock restriction lives there).
    static PlayerHexDetector* HexDetector();
};

}  // namespace game
