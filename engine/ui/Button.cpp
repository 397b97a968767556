/*
 * Sends pointer clicks and clicks from code through the same Press, so both obey the one
 * interactability check.
 */
#include "engine/ui/Button.h"

#include "engine/core/TypeInfo.h"

namespace engine {

ENGINE_REGISTER_TYPE(Button)

void Button::Reflect(TypeBuilder& t) { Selectable::Reflect(t); }

void Button::OnPointerClick(const PointerEventData&) { Press(); }

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Raise();
    return true;
}

}  // namespace engine
