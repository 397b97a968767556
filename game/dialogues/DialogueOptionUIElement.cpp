#include "game/dialogues/DialogueOptionUIElement.h"

#include "engine/core/GameObject.h"
#include "game/dialogues/DialogueUI.h"

namespace game {

ENGINE_REGISTER_TYPE(DialogueOptionUIElement)

void DialogueOptionUIElement::Awake() {
    if (!button) button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) SubscribeWhileAlive(b->onClick, [this] { OnClick(); });
}

void DialogueOptionUIElement::Initialize(const DialogueOption& option) {
    _dialogueOption = option;
    if (engine::Text* label = text.Get()) label->SetText(option.OptionText);
    GetGameObject().SetActive(true);
}

void DialogueOptionUIElement::OnClick() {
    // The screen this button sits in; the running game's screen otherwise.
    DialogueUI* screen = GetGameObject().GetComponentInParent<DialogueUI>();
    if (!screen) screen = DialogueUI::Current();
    // A copy: the screen may show other answers in this button at once.
    const DialogueOption option = _dialogueOption;
    if (screen) screen->OnClickOptionButton(option);
}

}  // namespace game
