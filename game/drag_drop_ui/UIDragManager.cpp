/*
 * Carries one element at a time from pick-up to landing. TryToDragAnElement leaves a placeholder
 * in the list and moves the element to the drag root, TouchMoveScreen keeps it under the finger
 * and records _touchPosition, and TouchEnded uses that point to choose a slot, trying a merge
 * before a plain drop. A merge changes the inventory at once and hands the tile and its
 * placeholder to an animation, which FinishMerge cleans up, so another drag can begin in the
 * meantime.
 */
#include "game/drag_drop_ui/UIDragManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/SaveGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/drag_drop_ui/UIDraggableElement.h"
#include "game/drag_drop_ui/UIElementSlot.h"
#include "game/inventory/InventoryItemOperations.h"
#include "game/inventory/InventoryItemUIElement.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryUIManager.h"
#include "game/inventory/ItemData.h"
#include "game/inventory/NewItemUnlockedPopUp.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/HapticManager.h"

namespace game {

ENGINE_REGISTER_TYPE(UIDragManager)

namespace {
constexpr float kTileDestroyDelay = 0.1f;

// The tolerance is a square, not a circle: with 100, an offset of (90, 90) passes although the
// distance is about 127.
bool IsWithin(const engine::Vector2& a, const engine::Vector2& b, float tolerance) {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}

void PlayClick() {
    GameManager* gm = GameManager::Instance();
    if (AudioManager* audio = gm ? gm->audioManager.Get() : nullptr) audio->PlayUIButtonClick();
}
}  // namespace

void UIDragManager::Reflect(engine::TypeBuilder& t) {
    t.Field("canvas", &UIDragManager::canvas)
        .Field("elementDropDistanceTolerancePercentByScreenWidth",
               &UIDragManager::elementDropDistanceTolerancePercentByScreenWidth)
        .Field("fakeElementPrefab", &UIDragManager::fakeElementPrefab);
}

// The value is a fraction, not a number out of 100: 0.1 on a screen 1080 pixels wide gives 108
// pixels, used for both axes.
float UIDragManager::ElementDropDistanceTolerance() const {
    return elementDropDistanceTolerancePercentByScreenWidth * engine::Canvas::ScreenSize().x;
}

engine::Vector2 UIDragManager::ScreenPointOf(engine::RectTransform& rect) {
    const std::array<engine::Vector3, 4> c = rect.WorldCorners();
    // Corners 0 and 2 are taken as opposite ones, so their midpoint is the centre.
    const engine::Vector3 centre = (c[0] + c[2]) * 0.5f;
    const engine::Canvas* root = rect.RootCanvas();
    if (!root || root->IsOverlay()) return {centre.x, centre.y};
    // Starts as the world centre, which is what comes back if the conversion leaves it untouched.
    engine::Vector2 screen{centre.x, centre.y};
    engine::Canvas::WorldToScreen(centre, screen);
    return screen;
}

// Null when neither the canvas nor this object has a rect, so callers must check.
engine::RectTransform* UIDragManager::DragRoot() {
    if (engine::Canvas* c = canvas.Get())
        if (engine::RectTransform* rect = c->GetRectTransform()) return rect;
    return GetComponent<engine::RectTransform>();
}

// A slot already listed is not added again, however often it reports itself.
void UIDragManager::ASlotActivated(UIElementSlot* slot) {
    for (const auto& ref : _activeElementSlots)
        if (ref.Get() == slot) return;
    _activeElementSlots.push_back(slot);
}

// Also sweeps out references to slots that no longer exist.
void UIDragManager::ASlotDeactivated(UIElementSlot* slot) {
    std::erase_if(_activeElementSlots,
                  [&](const engine::Ref<UIElementSlot>& r) { return !r || r.Get() == slot; });
}

void UIDragManager::TryToDragAnElement(UIDraggableElement* element) {
    // While one element is held, a second is refused until TouchEnded lets go of the first.
    if (!element || _selectedElement) return;
    if (engine::RectTransform* rect = element->GetRectTransform())
        _touchPosition = ScreenPointOf(*rect);
    engine::Transform& t = element->GetTransform();
    // The placeholder must be made while the element still has its list parent, because the move
    // to the drag root below takes that away. It gets the element's size and index so the other
    // tiles keep their places.
    if (engine::GameObject* templ = fakeElementPrefab.Get(); templ && t.Parent()) {
        engine::GameObject* fake = engine::Runtime::Current().Instantiate(*templ, t.Parent());
        fake->SetActive(true);
        fake->SetName("Drag Placeholder");
        if (auto* fakeRect = fake->GetComponent<engine::RectTransform>())
            if (engine::RectTransform* rect = element->GetRectTransform())
                fakeRect->SetSize(rect->Size());
        fake->GetTransform().SetSiblingIndex(element->LastSiblingIndex());
        _fakeElement = fake;
    }
    _selectedElement = element;
    element->SetIsDragging(true);
    if (engine::RectTransform* root = DragRoot()) {
        t.SetParent(&root->GetTransform(), true);
        if (engine::RectTransform* rect = element->GetRectTransform()) {
            // Equal minimum and maximum anchors keep the element from stretching with the drag
            // root.
            rect->anchorMin = {0.5f, 0.5f};
            rect->anchorMax = {0.5f, 0.5f};
        }
    }
    if (UIElementSlot* last = element->LastSlot()) last->AnElementRemoved(element);
    PlayClick();
    HapticManager::GenerateHaptic(PresetType::Selection);
}

// Works from the absolute position and ignores the delta, so a skipped move leaves no lasting
// offset.
void UIDragManager::TouchMoveScreen(const engine::Vector2& screenPosition, const engine::Vector2&) {
    UIDraggableElement* element = _selectedElement.Get();
    engine::RectTransform* root = DragRoot();
    engine::RectTransform* rect = element ? element->GetRectTransform() : nullptr;
    if (!rect) return;
    // Recorded even without a drag root, since the choice of slot and the merge test depend on it.
    _touchPosition = screenPosition;
    if (!root) return;
    engine::Vector2 local;
    if (root->ScreenPointToLocal(screenPosition, local)) rect->SetLocalPivotPosition(local);
}

// The main slot skips the tolerance but still competes by distance. With a tolerance of 108, a
// slot at 80 pixels beats a main slot at 500, while a main slot at 60 beats that slot. On a tie
// the slot activated first wins; null means none qualified.
UIElementSlot* UIDragManager::FindClosestSlot(UIDraggableElement& element) {
    const engine::Vector2 at = _touchPosition;
    const float tolerance = ElementDropDistanceTolerance();
    UIElementSlot* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& ref : _activeElementSlots) {
        UIElementSlot* slot = ref.Get();
        engine::RectTransform* slotRect = slot ? slot->GetRectTransform() : nullptr;
        if (!slotRect || !slot->IsActiveAndEnabled() || !slot->Accepts(element.SlotType)) continue;
        const engine::Vector2 point = ScreenPointOf(*slotRect);
        if (!slot->IsMainSlot() && !IsWithin(at, point, tolerance)) continue;
        const float distance = glm::length(point - at);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = slot;
        }
    }
    return best;
}

void UIDragManager::TouchEnded(const engine::Vector2& screenPosition) {
    UIDraggableElement* element = _selectedElement.Get();
    if (!element) return;
    // Brings _touchPosition to the release point before the slot is chosen from it.
    TouchMoveScreen(screenPosition, {0, 0});
    element->SetIsDragging(false);
    bool isMerging = false;
    if (UIElementSlot* closest = FindClosestSlot(*element)) {
        isMerging = CheckMerge(closest);
        if (!isMerging) closest->AnElementDropped(element);
    } else {
        // With no slot in reach the tile can still merge with one in the slot it came from;
        // otherwise it goes back there.
        UIElementSlot* last = element->LastSlot();
        isMerging = last && CheckMerge(last);
        if (!isMerging) element->ReturnToCurrentSlot();
    }
    // After a merge the placeholder belongs to the animation, and FinishMerge destroys it.
    if (!isMerging) DestroyPlaceholder();
    // Cleared only now because CheckMerge reads the dragged element from it.
    _selectedElement = nullptr;
    HapticManager::GenerateHaptic(PresetType::Selection);
}

void UIDragManager::DestroyPlaceholder() {
    if (engine::GameObject* fake = _fakeElement.Get()) engine::Runtime::Current().Destroy(fake);
    _fakeElement = nullptr;
}

bool UIDragManager::CheckMerge(UIElementSlot* closestSlot) {
    UIDraggableElement* dragged = _selectedElement.Get();
    if (!dragged || !closestSlot) return false;
    auto* draggedTile = dragged->GetGameObject().GetComponent<InventoryItemUIElement>();
    ItemData* data = draggedTile ? draggedTile->GetItemData() : nullptr;
    // An item kind without a merge result ends here and is handled as a plain drop.
    if (!data || !data->MergeResultItemData || !draggedTile->Item()) return false;
    // The dragged tile is under the finger; its rect is laid out only at the frame's end.
    const engine::Vector2 at = _touchPosition;
    // Only the nearest other tile is considered: with a different kind at 20 pixels and an equal
    // one at 40, there is no merge. The dragged tile is skipped so that it cannot match itself.
    UIDraggableElement* candidate = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (UIDraggableElement* e : closestSlot->CurrentElements()) {
        engine::RectTransform* r = e == dragged ? nullptr : e->GetRectTransform();
        if (!r) continue;
        const float distance = glm::length(ScreenPointOf(*r) - at);
        if (distance < bestDistance) {
            bestDistance = distance;
            candidate = e;
        }
    }
    engine::RectTransform* candidateRect = candidate ? candidate->GetRectTransform() : nullptr;
    if (!candidateRect ||
        !IsWithin(at, ScreenPointOf(*candidateRect), ElementDropDistanceTolerance()))
        return false;
    auto* candidateTile = candidate->GetGameObject().GetComponent<InventoryItemUIElement>();
    if (!candidateTile || candidateTile->GetItemData() != data || !candidateTile->Item())
        return false;

    PlayClick();
    ItemData* resultData = data->MergeResultItemData;
    // Read before the unlock below changes the answer; the pop-up later depends on it.
    const bool isNewKind = !resultData->IsUnlocked();
    // The inputs, the result, the unlock and the slot holding the result are
    // one saved step, taken at the drop: a kill during the animation that
    // follows loses nothing.
    engine::SaveGroup group;
    InventoryItemPtr result =
        InventoryItemOperations::Merge(*draggedTile->Item(), *candidateTile->Item(), *data);
    // Without a result no tile has been changed yet, and the caller drops or returns the element
    // as usual.
    if (!result) return false;
    if (isNewKind) resultData->SetIsUnlocked(true);
    // The candidate's tile is reused for the result, so it keeps its place and whether it is
    // listed in the inventory.
    candidateTile->Initialize(
        candidateTile->IsListedInInventory() ? InventoryUIManager::Instance() : nullptr, result,
        resultData, candidateTile->IsListedInInventory());
    LastMergeResultElement = candidateTile;
    closestSlot->OnSlotUpdated.Raise(candidate, false);
    OnItemsMerged.Raise(candidateTile);
    group.End();

    if (isNewKind)
        if (InventoryUIManager* ui = InventoryUIManager::Instance())
            if (NewItemUnlockedPopUp* popUp = ui->newItemUnlockedPopUp.Get())
                popUp->Initialize(resultData);

    // The dragged tile shrinks into the result and goes after.
    engine::Transform& t = dragged->GetTransform();
    // Must come before the new tweens, or it would stop them too. An older tween on this transform
    // would compete with the shrink and the move.
    engine::TweenService::Current().Kill(&t);
    t.SetParent(&candidate->GetTransform(), true);
    engine::Tweens::Scale(t, 0.0f, kMergeAnimationSeconds).SetEase(engine::Ease::InOutCirc);
    engine::Ref<UIDraggableElement> draggedRef = dragged;
    engine::Ref<InventoryItemUIElement> candidateRef = candidateTile;
    // Handed to the completion and cleared here, so a drag started during the animation gets its
    // own placeholder and does not lose this one.
    engine::Ref<engine::GameObject> placeholder = _fakeElement;
    _fakeElement = nullptr;
    // The manager, the tiles or the placeholder may go during the half second of animation; their
    // references are tested before use for that reason.
    engine::Ref<UIDragManager> self = this;
    engine::Tweens::Move(t, candidate->GetTransform().Position(), kMergeAnimationSeconds)
        .SetEase(engine::Ease::OutCirc)
        .OnComplete([self, draggedRef, candidateRef, placeholder] {
            if (self) self->FinishMerge(draggedRef, candidateRef, placeholder);
        });
    // The dragged tile is no tile of the list from now on.
    if (InventoryUIManager* ui = InventoryUIManager::Instance()) ui->RemoveUIElement(draggedTile);
    return true;
}

// Handles the three objects independently, so one that has gone does not keep the others from
// being finished.
void UIDragManager::FinishMerge(engine::Ref<UIDraggableElement> dragged,
                                engine::Ref<InventoryItemUIElement> candidate,
                                engine::Ref<engine::GameObject> placeholder) {
    if (InventoryItemUIElement* tile = candidate.Get()) tile->ShowMergedEffect();
    if (engine::GameObject* fake = placeholder.Get()) engine::Runtime::Current().Destroy(fake);
    if (UIDraggableElement* e = dragged.Get())
        engine::Runtime::Current().Destroy(&e->GetGameObject(), kTileDestroyDelay);
}

}  // namespace game
