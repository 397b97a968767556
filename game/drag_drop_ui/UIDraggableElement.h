#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/ItemTypes.h"

namespace game {

class UIElementSlot;

// Something the player can pick up with a finger and drop into a slot (an
// item tile). A press released without a drag counts as a release
// (OnPointerUpped); a drag goes to the drag manager and never also counts
// as a release.
class UIDraggableElement : public engine::Behaviour,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerClickHandler,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    static constexpr float kLongPressSeconds = 0.6f;

    // The kind of slot it fits (the tile's item type).
    ItemTypes SlotType = ItemTypes::Undefined;
    bool IsDraggable = true;
    // Where it falls back to when its slot is reset.
    engine::Ref<UIElementSlot> BackupSlot;

    engine::Event<> OnClicked;
    engine::Event<> OnTriedToDrag;
    engine::Event<> OnLongPressed;
    engine::Event<> OnPointerUpped;

    static void Reflect(engine::TypeBuilder& t);

    engine::RectTransform* GetRectTransform();
    UIElementSlot* LastSlot() const { return _lastSlot.Get(); }
    bool IsDragging() const { return _isDragging; }
    size_t LastSiblingIndex() const { return _lastSiblingIndex; }

    // --- Pointer steps (also for callers without a finger) --------------
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;
    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;
    void LongPressed();
    void Clicked();
    void OnTryToDrag();

    // --- Drag manager and slots ----------------------------------------
    void SetIsDragging(bool isDragging) { _isDragging = isDragging; }
    void DroppedToASlot(UIElementSlot* slot);
    void ReturnToCurrentSlot();
    void RememberSiblingIndex();

protected:
    void Awake() override;
    void Update() override;

private:
    void Release();

    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<UIElementSlot> _lastSlot;
    size_t _lastSiblingIndex = 0;
    bool _isDragging = false;
    bool _isPointerDown = false;
    float _pointerOverDuration = 0;
};

}  // namespace game
