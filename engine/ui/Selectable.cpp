/*
 * Keeps the pressed and hovered flags that pointer events set and turns them, together with the
 * interactable checks, into one tint for the target graphic. The handlers just record state; the
 * colour is applied when RebuildCanvasElement asks StateColor for it, and AddLayoutInputs stamps
 * the members that this choice reads.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutStamp.h"

namespace engine {

void Selectable::Reflect(TypeBuilder& t) {
    t.Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("highlightedColor", &Selectable::highlightedColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::IsInteractable(GetGameObject());
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // An up or exit event may not reach a disabled object, so both flags are dropped here;
    // otherwise it could come back looking pressed.
    _isPressed = false;
    _isHovered = false;
    if (Graphic* g = targetGraphic.Get()) g->SetTint(normalColor);
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) _isPressed = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    _isPressed = false;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    // Recorded even while not interactable, so the highlight shows once the control becomes usable
    // under a resting pointer.
    _isHovered = true;
}

void Selectable::OnPointerExit(const PointerEventData&) {
    _isHovered = false;
}

Color Selectable::StateColor() const {
    // The order is the priority: a pressed control that stops being interactable shows
    // disabledColor, and pressed wins over hovered.
    if (!IsInteractable()) return disabledColor;
    if (_isPressed) return pressedColor;
    if (_isHovered) return highlightedColor;
    return normalColor;
}

void Selectable::RebuildCanvasElement() {
    if (Graphic* g = targetGraphic.Get()) g->SetTint(StateColor());
}

// The canvas stamps the enabled flags and the canvas groups of the tree.
bool Selectable::AddLayoutInputs(LayoutStamp& stamp) const {
    stamp.Add(interactable);
    stamp.Add(_isPressed);
    stamp.Add(_isHovered);
    stamp.Add(targetGraphic.Get());
    stamp.Add(normalColor);
    stamp.Add(highlightedColor);
    stamp.Add(pressedColor);
    stamp.Add(disabledColor);
    return true;
}

}  // namespace engine
