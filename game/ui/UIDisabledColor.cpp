/*
 * Swaps the text and image of one object between their remembered colours and disabledColor, and
 * raises the matching event last, so its listeners already see the new colours.
 */
#include "game/ui/UIDisabledColor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

ENGINE_REGISTER_TYPE(UIDisabledColor)

void UIDisabledColor::Awake() {
    if (auto* text = GetGameObject().GetComponent<engine::Text>()) _textColor = text->color;
    if (auto* image = GetGameObject().GetComponent<engine::Image>()) _imageColor = image->color;
    _isRemembered = true;
}

void UIDisabledColor::SetState(bool state) {
    if (!_isRemembered) Awake();  // called before the object first woke
    // Either component may be missing; the one that is there is still painted.
    auto* text = GetGameObject().GetComponent<engine::Text>();
    auto* image = GetGameObject().GetComponent<engine::Image>();
    if (text) text->color = state ? _textColor : disabledColor;
    if (image) image->color = state ? _imageColor : disabledColor;
    (state ? OnEnabled : OnDisabled).Raise();
}

}  // namespace game
