/*
 * Starts a dialogue once, either when the player walks in or through a direct call to Trigger.
 * Trigger prepares the scene (click sound, player facing, camera parents) and then hands itself to
 * the dialogue screen. OnDialogueEnded is the closing step: it switches on the listed objects and
 * tells the listeners.
 */
#include "game/dialogues/DialogueTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/physics/Collider.h"
#include "game/controllers/LevelController.h"
#include "game/dialogues/DialogueUI.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"

namespace game {

ENGINE_REGISTER_TYPE(DialogueTrigger)

void DialogueTrigger::Reflect(engine::TypeBuilder& t) {
    t.Field("dialogues", &DialogueTrigger::dialogues)
        .Field("enableTheseObjectsWhenDialogueEnd",
               &DialogueTrigger::enableTheseObjectsWhenDialogueEnd)
        .Field("isPlayerSelfTalk", &DialogueTrigger::isPlayerSelfTalk)
        .Field("setCameraParentNull", &DialogueTrigger::setCameraParentNull);
}

void DialogueTrigger::OnTriggerEnter(engine::Collider& other) {
    // Only the player's own body counts, not its collect or detect triggers.
    if (_isTriggered || !other.GetGameObject().GetComponent<Player>()) return;
    Trigger();
}

void DialogueTrigger::Trigger() {
    if (_isTriggered) return;
    // Set before any other work, so a second call or a new contact during the dialogue does
    // nothing.
    _isTriggered = true;
    GameManager* gm = GameManager::Instance();
    if (gm)
        if (AudioManager* audio = gm->audioManager.Get()) audio->PlayUIButtonClick();
    // Turns the player to face along negative Z. Without a game manager the turn and the click are
    // skipped, but the dialogue still runs.
    if (isPlayerSelfTalk && gm)
        if (Player* player = gm->Player.Get())
            player->GetTransform().SetRotation(engine::LookRotation(engine::Vector3(0, 0, -1)));
    // Done before the screen opens, so the shots have their final parent when the first line is
    // shown.
    if (setCameraParentNull) MoveCamerasUnderLevel();
    DialogueUI* screen = DialogueUI::Current();
    if (!screen) {
        // Nothing can show it; end at once so whatever waits on it goes on.
        engine::Log::Error("DialogueTrigger '" + GetGameObject().Name() +
                           "': no dialogue screen; the dialogue is skipped");
        // The trigger stays used up: the skipped dialogue counts as finished and does not start
        // again on the next contact.
        OnDialogueEnded();
        return;
    }
    screen->Show(*this);
}

void DialogueTrigger::MoveCamerasUnderLevel() {
    LevelController* level = LevelController::Current();
    // Without a current level the parent is null, which leaves the shots with no parent at all.
    // Either way they stop following their old one.
    engine::Transform* levelRoot = level ? &level->GetTransform() : nullptr;
    for (const Dialogue& line : dialogues)
        if (engine::VirtualCamera* shot = line.VirtualCamera.Get())
            shot->GetTransform().SetParent(levelRoot, true);
}

void DialogueTrigger::OnDialogueEnded() {
    // Objects come on before the event, so listeners already find them active. Empty references
    // are passed over.
    for (const auto& ref : enableTheseObjectsWhenDialogueEnd)
        if (engine::GameObject* object = ref.Get()) object->SetActive(true);
    OnEnded.Raise();
}

}  // namespace game
