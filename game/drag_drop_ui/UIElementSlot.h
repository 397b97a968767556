#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/ItemTypes.h"

namespace game {

class UIDraggableElement;

// Holds draggable elements: the inventory list (the main slot, which takes
// drops from anywhere on the screen), a weapon slot, an armour slot. Takes
// drops only while enabled (registered with the drag manager).
class UIElementSlot : public engine::Behaviour {
public:
    // Undefined takes every element.
    ItemTypes slotType = ItemTypes::Undefined;
    bool isMainSlot = false;
    // Where held elements are placed (the slot's own object when unset).
    engine::Ref<engine::Transform> elementParent;
    bool isOnlyForOneElement = true;

    // An element put in (true) or taken out (false; null on a reset).
    engine::Event<UIDraggableElement*, bool> OnSlotUpdated;

    static void Reflect(engine::TypeBuilder& t);

    ItemTypes SlotType() const { return slotType; }
    bool IsMainSlot() const { return isMainSlot; }
    bool IsOnlyForOneElement() const { return isOnlyForOneElement; }
    engine::RectTransform* GetRectTransform();
    engine::Transform& ElementParent();
    // The live held elements, in the order they came in.
    std::vector<UIDraggableElement*> CurrentElements() const;
    bool Accepts(ItemTypes type) const {
        return slotType == ItemTypes::Undefined || slotType == type;
    }

    void AnElementRemoved(UIDraggableElement* element);
    void AnElementDropped(UIDraggableElement* element);
    // Tiles placed in code (the list's rebuild) join without a drop.
    void AddElementWithoutDrop(UIDraggableElement* element);
    void ResetTheSlot();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Register();

    engine::Ref<engine::RectTransform> _rectTransform;
    std::vector<engine::Ref<UIDraggableElement>> _currentElements;
    bool _isSlotActivated = false;
    bool _isStarted = false;
};

}  // namespace game
