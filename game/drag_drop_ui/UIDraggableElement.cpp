/*
 * Turns pointer callbacks on a tile into click, long press, release and drag events. A press sets
 * _isPointerDown and starts the timer that Update advances; a release, a long press or the start
 * of a drag clears the flag, so the same press cannot end twice. Starting a drag offers the tile
 * to UIDragManager, and later moves are forwarded only while the manager has this tile selected.
 * _lastSlot and _lastSiblingIndex remember where the tile sat so that a slot can put it back.
 */
#include "game/drag_drop_ui/UIDraggableElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/drag_drop_ui/UIDragManager.h"
#include "game/drag_drop_ui/UIElementSlot.h"

namespace game {

ENGINE_REGISTER_TYPE(UIDraggableElement)

void UIDraggableElement::Reflect(engine::TypeBuilder& t) {
    t.Field("SlotType", &UIDraggableElement::SlotType)
        .Field("IsDraggable", &UIDraggableElement::IsDraggable)
        .Field("BackupSlot", &UIDraggableElement::BackupSlot);
}

void UIDraggableElement::Awake() {
    _rectTransform = GetComponent<engine::RectTransform>();
    // Stays null for a tile that wakes outside any slot; ReturnToCurrentSlot then does nothing
    // until a slot takes the tile.
    _lastSlot = GetGameObject().GetComponentInParent<UIElementSlot>();
}

engine::RectTransform* UIDraggableElement::GetRectTransform() {
    if (!_rectTransform) _rectTransform = GetComponent<engine::RectTransform>();
    return _rectTransform.Get();
}

void UIDraggableElement::Update() {
    if (!_isPointerDown) return;
    // Unscaled time keeps the long press working while game time is slowed or stopped. With frames
    // of 0.25 s the sum goes 0.25, 0.5, 0.75 and the third frame fires.
    _pointerOverDuration += engine::Runtime::Current().GetTime().unscaledDeltaTime;
    if (_pointerOverDuration >= kLongPressSeconds) LongPressed();
}

void UIDraggableElement::OnPointerDown(const engine::PointerEventData&) {
    if (!IsEnabled()) return;
    _isPointerDown = true;
    _pointerOverDuration = 0;
}

void UIDraggableElement::OnPointerUp(const engine::PointerEventData&) {
    if (!IsEnabled()) return;
    Release();
}

void UIDraggableElement::Release() {
    if (_isPointerDown) {
        // Cleared before the event, so a handler that leads back here cannot raise it twice.
        _isPointerDown = false;
        OnPointerUpped.Raise();
    }
    _isPointerDown = false;
}

// Ends the press through Release, so OnPointerUpped follows OnLongPressed, and lifting the finger
// later raises nothing more. Called without a press, it raises OnLongPressed alone.
void UIDraggableElement::LongPressed() {
    if (!IsEnabled()) return;
    OnLongPressed.Raise();
    Release();
}

void UIDraggableElement::OnPointerClick(const engine::PointerEventData&) {
    Clicked();
}

void UIDraggableElement::Clicked() {
    if (!IsEnabled()) return;
    OnClicked.Raise();
}

void UIDraggableElement::OnBeginDrag(const engine::PointerEventData&) {
    OnTryToDrag();
}

void UIDraggableElement::OnTryToDrag() {
    if (!IsEnabled()) return;
    if (IsDraggable && _isPointerDown) {
        // Must come before the manager takes the tile: a slot uses this index to restore the
        // tile's old place.
        RememberSiblingIndex();
        if (UIDragManager* manager = UIDragManager::Instance()) manager->TryToDragAnElement(this);
        OnTriedToDrag.Raise();
    }
    // A drag never also counts as a release.
    _isPointerDown = false;
}

void UIDraggableElement::OnDrag(const engine::PointerEventData& data) {
    UIDragManager* manager = UIDragManager::Instance();
    if (manager && manager->SelectedElement() == this)
        manager->TouchMoveScreen(data.position, data.delta);
}

void UIDraggableElement::OnEndDrag(const engine::PointerEventData& data) {
    UIDragManager* manager = UIDragManager::Instance();
    if (manager && manager->SelectedElement() == this) manager->TouchEnded(data.position);
}

void UIDraggableElement::RememberSiblingIndex() {
    _lastSiblingIndex = GetTransform().SiblingIndex();
}

void UIDraggableElement::DroppedToASlot(UIElementSlot* slot) {
    // A null slot keeps the previous one, so the tile still has somewhere to return to.
    if (slot) _lastSlot = slot;
}

void UIDraggableElement::ReturnToCurrentSlot() {
    if (UIElementSlot* slot = _lastSlot.Get()) slot->AnElementDropped(this);
}

}  // namespace game
