#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/dialogues/Dialogue.h"

namespace game {

class DialogueUI;

// One answer button of the dialogue screen. Its object's name is stable
// ("Answer 0", "Answer 1" ...), so the play bot can find and tap it.
class DialogueOptionUIElement : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    // Found on this object when unset.
    engine::Ref<engine::Button> button;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("text", &DialogueOptionUIElement::text)
            .Field("button", &DialogueOptionUIElement::button);
    }

    // Shows the option's text and switches the button on.
    void Initialize(const DialogueOption& option);
    // Passes the option to the dialogue screen.
    void OnClick();
    const DialogueOption& Option() const { return _dialogueOption; }

protected:
    void Awake() override;

private:
    DialogueOption _dialogueOption;
};

}  // namespace game
