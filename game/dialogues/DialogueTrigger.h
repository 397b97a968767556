#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/dialogues/Dialogue.h"

namespace engine {
class Collider;
}

namespace game {

// Holds one dialogue and starts it once per scene load: when the player walks
// into its trigger volume, or when game code calls Trigger() (quests, a hex
// unlocked in play, a healed villager). The fired mark is not saved.
class DialogueTrigger : public engine::Behaviour {
public:
    std::vector<Dialogue> dialogues;
    // Switched on when the dialogue has run out.
    std::vector<engine::Ref<engine::GameObject>> enableTheseObjectsWhenDialogueEnd;
    // The player talks to themself: they turn to face the world's back (0, 0, -1).
    bool isPlayerSelfTalk = false;
    // The lines' camera views move under the loaded level's object, so they
    // stay put when this trigger's object moves or goes.
    bool setCameraParentNull = false;

    // Raised after OnDialogueEnded, once the dialogue has run out.
    engine::Event<> OnEnded;

    static void Reflect(engine::TypeBuilder& t);

    const std::vector<Dialogue>& Dialogues() const { return dialogues; }
    // Starts the dialogue unless it has fired before in this load. A dialogue
    // already open keeps the screen; this one follows when it has closed.
    void Trigger();
    // Called by the dialogue screen when the sequence has run out: switches
    // on enableTheseObjectsWhenDialogueEnd and raises OnEnded.
    virtual void OnDialogueEnded();
    bool IsTriggered() const { return _isTriggered; }

protected:
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void MoveCamerasUnderLevel();

    bool _isTriggered = false;
};

}  // namespace game
