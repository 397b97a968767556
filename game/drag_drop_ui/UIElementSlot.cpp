/*
 * Keeps a list of held tiles and parents them under the slot. AnElementDropped is the main path:
 * it may refuse the newcomer or send the occupant to the newcomer's last slot, then it centres the
 * tile, becomes its last slot and raises OnSlotUpdated. AnElementRemoved only edits the list and
 * raises the event, leaving the tile's parent alone. Two flags tie the slot's registration with
 * the drag manager to its enabled state.
 */
#include "game/drag_drop_ui/UIElementSlot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/drag_drop_ui/UIDragManager.h"
#include "game/drag_drop_ui/UIDraggableElement.h"

namespace game {

ENGINE_REGISTER_TYPE(UIElementSlot)

namespace {
constexpr float kDropScaleSeconds = 0.2f;
}

void UIElementSlot::Reflect(engine::TypeBuilder& t) {
    t.Field("slotType", &UIElementSlot::slotType)
        .Field("isMainSlot", &UIElementSlot::isMainSlot)
        .Field("elementParent", &UIElementSlot::elementParent)
        .Field("isOnlyForOneElement", &UIElementSlot::isOnlyForOneElement);
}

engine::RectTransform* UIElementSlot::GetRectTransform() {
    if (!_rectTransform) _rectTransform = GetComponent<engine::RectTransform>();
    return _rectTransform.Get();
}

engine::Transform& UIElementSlot::ElementParent() {
    engine::Transform* parent = elementParent.Get();
    return parent ? *parent : GetTransform();
}

// Filters out tiles destroyed while still listed, so callers get no null pointers.
std::vector<UIDraggableElement*> UIElementSlot::CurrentElements() const {
    std::vector<UIDraggableElement*> live;
    for (const auto& ref : _currentElements)
        if (UIDraggableElement* e = ref.Get()) live.push_back(e);
    return live;
}

void UIElementSlot::Start() {
    _isStarted = true;
    Register();
}

void UIElementSlot::OnEnable() {
    // An enable that comes before Start is left for Start to handle; later ones register at once.
    if (_isStarted) Register();
}

void UIElementSlot::OnDisable() {
    if (!_isSlotActivated) return;
    _isSlotActivated = false;
    if (UIDragManager* manager = UIDragManager::Instance()) manager->ASlotDeactivated(this);
}

void UIElementSlot::Register() {
    if (_isSlotActivated) return;
    UIDragManager* manager = UIDragManager::Instance();
    // The flag stays false without a manager, so a later enable tries again and OnDisable has
    // nothing to report.
    if (!manager) return;
    _isSlotActivated = true;
    manager->ASlotActivated(this);
}

void UIElementSlot::AnElementRemoved(UIDraggableElement* element) {
    std::erase_if(_currentElements, [&](const engine::Ref<UIDraggableElement>& r) {
        // Dead references are swept out along with the removed tile.
        return !r || r.Get() == element;
    });
    OnSlotUpdated.Raise(element, false);
}

void UIElementSlot::AddElementWithoutDrop(UIDraggableElement* element) {
    if (!element) return;
    element->GetTransform().SetParent(&ElementParent(), false);
    element->DroppedToASlot(this);
    _currentElements.push_back(element);
}

void UIElementSlot::AnElementDropped(UIDraggableElement* element) {
    if (!element) return;
    // Read before DroppedToASlot overwrites it below.
    UIElementSlot* from = element->LastSlot();
    const std::vector<UIDraggableElement*> held = CurrentElements();
    const bool isAlreadyHeld = std::find(held.begin(), held.end(), element) != held.end();
    if (isOnlyForOneElement && !held.empty() && !isAlreadyHeld && from != this) {
        // A refused tile is placed again by its last slot, and this slot raises no event.
        if (!Accepts(element->SlotType)) {
            if (from) from->AnElementDropped(element);
            return;
        }
        // A swap: the occupant goes back where the newcomer came from.
        UIDraggableElement* occupant = held.front();
        AnElementRemoved(occupant);
        if (from) from->AnElementDropped(occupant);
    }
    engine::Transform& t = element->GetTransform();
    t.SetParent(&ElementParent(), false);
    t.SetLocalPosition({0, 0, 0});
    if (engine::RectTransform* rect = element->GetRectTransform()) rect->anchoredPosition = {0, 0};
    // Ends tweens still running on the tile, which would otherwise fight the new scale tween.
    engine::TweenService::Current().Kill(&t);
    engine::Tweens::Scale(t, 1.0f, kDropScaleSeconds);
    // Only a tile coming back to this slot regains its place: picked up at index 2, it returns to
    // index 2.
    if (from == this) t.SetSiblingIndex(element->LastSiblingIndex());
    element->DroppedToASlot(this);
    // A tile dropped back while still listed is not added a second time.
    if (!isAlreadyHeld) _currentElements.push_back(element);
    OnSlotUpdated.Raise(element, true);
}

void UIElementSlot::ResetTheSlot() {
    _currentElements.clear();
    std::vector<UIDraggableElement*> found;
    engine::Transform& parent = ElementParent();
    // Tiles are collected first because handing one to a backup slot changes the child list. With
    // children A and B, moving A out during this loop would shift B to index 0 while i goes on to
    // 1, and B would be missed.
    for (size_t i = 0; i < parent.ChildCount(); ++i)
        if (auto* e = parent.GetChild(i)->GetGameObject().GetComponent<UIDraggableElement>())
            found.push_back(e);
    for (UIDraggableElement* e : found) {
        // A tile with no backup, or with this slot as its backup, is destroyed instead of being
        // put back.
        if (UIElementSlot* backup = e->BackupSlot.Get(); backup && backup != this)
            backup->AnElementDropped(e);
        else
            engine::Runtime::Current().Destroy(&e->GetGameObject());
    }
    OnSlotUpdated.Raise(nullptr, false);
}

}  // namespace game
