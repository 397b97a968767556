#include "game/unlockable_areas/SpendAreaUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/unlockable_areas/SpendArea.h"

namespace game {

ENGINE_REGISTER_TYPE(SpendAreaUI)

void SpendAreaUI::Initialize(SpendArea* spendArea) {
    _spendArea = spendArea;
}

void SpendAreaUI::ResetUIElements() {
    for (const engine::Ref<SpendAreaItemUIElement>& view : _itemUIElements)
        if (SpendAreaItemUIElement* v = view.Get())
            engine::Runtime::Current().Destroy(&v->GetGameObject());
    _itemUIElements.clear();
}

void SpendAreaUI::Refresh() {
    std::erase_if(_itemUIElements, [](const engine::Ref<SpendAreaItemUIElement>& v) { return !v; });
    for (const engine::Ref<SpendAreaItemUIElement>& view : _itemUIElements)
        view->GetGameObject().SetActive(false);
    SpendArea* area = _spendArea.Get();
    const ItemRequirements* owed = area ? area->GetItemRequirements() : nullptr;
    if (!owed) return;
    // Views already given an entry in this pass are not taken again.
    std::vector<bool> isTaken(_itemUIElements.size(), false);
    for (size_t i = 0; i < owed->List.size(); ++i) {
        const InventoryItem& entry = owed->List[i];
        const std::string uniqueID = entry.UniqueID();
        size_t slot = _itemUIElements.size();
        for (size_t v = 0; v < _itemUIElements.size() && slot == _itemUIElements.size(); ++v)
            if (!isTaken[v] && _itemUIElements[v]->BoundUniqueID() == uniqueID) slot = v;
        if (slot == _itemUIElements.size() && i < _itemUIElements.size() && !isTaken[i]) slot = i;
        SpendAreaItemUIElement* view = nullptr;
        if (slot < _itemUIElements.size()) {
            view = _itemUIElements[slot].Get();
        } else {
            view = MakeView();
            if (!view) return;
            slot = _itemUIElements.size() - 1;
            isTaken.push_back(false);
        }
        isTaken[slot] = true;
        view->Initialize(entry);
    }
}

SpendAreaItemUIElement* SpendAreaUI::MakeView() {
    SpendAreaItemUIElement* prefab = itemUIElementPrefab.Get();
    if (!prefab) {
        engine::Log::Error("SpendAreaUI '" + GetGameObject().Name() +
                           "' has no itemUIElementPrefab to show items with");
        return nullptr;
    }
    engine::Transform* parent = &GetTransform();
    engine::Transform* prefabParent = prefab->GetTransform().Parent();
    if (prefabParent && (prefabParent == parent || prefabParent->IsChildOf(parent)))
        parent = prefabParent;
    engine::GameObject* copy =
        engine::Runtime::Current().Instantiate(prefab->GetGameObject(), parent);
    auto* view = copy ? copy->GetComponent<SpendAreaItemUIElement>() : nullptr;
    if (!view) return nullptr;
    _itemUIElements.push_back(view);
    return view;
}

void SpendAreaUI::AnItemRemoved(const InventoryItem& item) {
    const std::string uniqueID = item.UniqueID();
    for (const engine::Ref<SpendAreaItemUIElement>& view : _itemUIElements)
        if (view && view->BoundUniqueID() == uniqueID) view->MarkRemoved();
}

void SpendAreaUI::ShowCanvasGroup(bool wTween) {
    FadeTo(1, wTween);
}

void SpendAreaUI::HideCanvasGroup(bool wTween) {
    FadeTo(0, wTween);
}

void SpendAreaUI::FadeTo(float alpha, bool wTween) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;
    engine::TweenService::Current().Kill(group);
    if (!wTween) {
        group->alpha = alpha;
        return;
    }
    engine::Ref<engine::CanvasGroup> ref = group;
    engine::Tweens::Float([ref] { return ref ? ref->alpha : 0.0f; },
                          [ref](float v) {
                              if (ref) ref->alpha = v;
                          },
                          alpha, kFadeSeconds, group);
}

void SpendAreaUI::SetTitleText(const std::string& title) {
    if (engine::Text* text = titleText.Get()) text->SetText(title);
}

}  // namespace game
