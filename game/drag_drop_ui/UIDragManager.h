#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/RectTransform.h"
#include "game/tools/MonoSingleton.h"

namespace game {

class InventoryItemUIElement;
}  // namespace game
namespace engine {
class Canvas;
}
namespace game {
class UIDraggableElement;
class UIElementSlot;

// Follows the finger while an element is dragged and decides where it lands:
// the nearest enabled slot that takes its type within the drop tolerance
// (the main slot at any distance), or a merge when it lands on an equal tile.
class UIDragManager : public MonoSingleton<UIDragManager> {
public:
    static constexpr float kMergeAnimationSeconds = 0.5f;

    // The canvas dragged elements move on (its rect, else the manager's own).
    engine::Ref<engine::Canvas> canvas;
    float elementDropDistanceTolerancePercentByScreenWidth = 0.1f;
    // Placeholder that keeps the list's layout while a tile is away.
    engine::Ref<engine::GameObject> fakeElementPrefab;
    // The tile that last received a merge result (read by the merge quest).
    engine::Ref<InventoryItemUIElement> LastMergeResultElement;
    // Raised with the tile holding a merge's result, inside the merge's
    // saved step: what a listener saves is kept or lost with the merge.
    engine::Event<InventoryItemUIElement*> OnItemsMerged;

    static void Reflect(engine::TypeBuilder& t);

    UIDraggableElement* SelectedElement() const { return _selectedElement.Get(); }
    float ElementDropDistanceTolerance() const;
    const std::vector<engine::Ref<UIElementSlot>>& ActiveElementSlots() const {
        return _activeElementSlots;
    }

    void TryToDragAnElement(UIDraggableElement* element);
    void TouchMoveScreen(const engine::Vector2& screenPosition, const engine::Vector2& touchDelta);
    void TouchEnded(const engine::Vector2& screenPosition);
    // True when a merge started: the inventory has the result at once; the
    // dragged tile's shrink follows and it is destroyed after.
    bool CheckMerge(UIElementSlot* closestSlot);
    void ASlotActivated(UIElementSlot* slot);
    void ASlotDeactivated(UIElementSlot* slot);

    // The centre of a rect on the screen, in pixels (as last laid out).
    static engine::Vector2 ScreenPointOf(engine::RectTransform& rect);

private:
    engine::RectTransform* DragRoot();
    UIElementSlot* FindClosestSlot(UIDraggableElement& element);
    void DestroyPlaceholder();
    void FinishMerge(engine::Ref<UIDraggableElement> dragged,
                     engine::Ref<InventoryItemUIElement> candidate,
                     engine::Ref<engine::GameObject> placeholder);

    engine::Ref<UIDraggableElement> _selectedElement;
    std::vector<engine::Ref<UIElementSlot>> _activeElementSlots;
    engine::Ref<engine::GameObject> _fakeElement;
    // Where the finger holding the dragged element is, in screen pixels.
    engine::Vector2 _touchPosition{0, 0};
};

}  // namespace game
