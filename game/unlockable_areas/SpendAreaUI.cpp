/*
 * Shows what a spend area still owes as a set of item views, fades the board in and out, and
 * shifts it so that it does not cover the hero on screen. Refresh reads the owed list from the
 * area given to Initialize and matches its entries to existing views, asking MakeView for another
 * when none fits. Fading writes the canvas group's alpha and the placement done in LateUpdate
 * reads it, so a board at zero alpha goes back to its home position.
 */
#include "game/unlockable_areas/SpendAreaUI.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/extensions/ConversionExtensions.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/unlockable_areas/SpendArea.h"
#include "game/utility/ui/ScreenPlacement.h"

namespace game {

ENGINE_REGISTER_TYPE(SpendAreaUI)

void SpendAreaUI::Initialize(SpendArea* spendArea) {
    _spendArea = spendArea;
}

// The template is not in the list, so it survives and Refresh can build views again.
void SpendAreaUI::ResetUIElements() {
    for (const engine::Ref<SpendAreaItemUIElement>& view : _itemUIElements)
        if (SpendAreaItemUIElement* v = view.Get())
            engine::Runtime::Current().Destroy(&v->GetGameObject());
    _itemUIElements.clear();
}

void SpendAreaUI::Refresh() {
    // Views destroyed elsewhere leave empty references; dropping them first lets the loops below
    // use the rest without a null check.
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
        // A slot equal to the list size means nothing was found yet. Skipping taken views gives
        // two owed entries with the same ID a view each.
        for (size_t v = 0; v < _itemUIElements.size() && slot == _itemUIElements.size(); ++v)
            if (!isTaken[v] && _itemUIElements[v]->BoundUniqueID() == uniqueID) slot = v;
        // With views bound to A and B and an owed list of D, B, entry D finds no match and takes
        // slot 0, then B finds its own view in slot 1.
        if (slot == _itemUIElements.size() && i < _itemUIElements.size() && !isTaken[i]) slot = i;
        SpendAreaItemUIElement* view = nullptr;
        if (slot < _itemUIElements.size()) {
            view = _itemUIElements[slot].Get();
        } else {
            view = MakeView();
            // Entries handled so far keep their views; the rest of the list is not shown.
            if (!view) return;
            // MakeView appends, so the new view is the last one, and isTaken grows with the list
            // to keep the indices aligned.
            slot = _itemUIElements.size() - 1;
            isTaken.push_back(false);
        }
        isTaken[slot] = true;
        view->Initialize(entry);
    }
}

// Returns null, with the list unchanged, when there is no template or its copy carries no
// SpendAreaItemUIElement.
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
    // The tween below is started with the group as its last argument, which is what this call
    // finds it by. An old fade left running would keep overwriting the new alpha.
    engine::TweenService::Current().Kill(group);
    if (!wTween) {
        group->alpha = alpha;
        return;
    }
    // The callbacks hold a Ref, so a group destroyed during the fade is neither read nor written.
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

void SpendAreaUI::LateUpdate() {
    PlaceBesideHero();
}

// Works from the home position on each call, not from where the board stands now, so shifts do not
// add up. If anything needed is missing, or the board is invisible, it returns home.
void SpendAreaUI::PlaceBesideHero() {
    engine::Transform& t = GetTransform();
    // With home at x = 0 and the board set aside at x = 2, finding it at x = 5 makes 5 the new
    // home, while finding it at 0 or 2 changes nothing.
    if (!_isHomeKnown ||
        (t.LocalPosition() != _placedLocalPosition && t.LocalPosition() != _homeLocalPosition)) {
        _isHomeKnown = true;
        _homeLocalPosition = t.LocalPosition();
        _placedLocalPosition = _homeLocalPosition;
    }
    const engine::CanvasGroup* group = canvasGroup.Get();
    const engine::Camera* camera = engine::Camera::Main();
    const engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    GameManager* gm = GameManager::Instance();
    const Player* hero = gm ? gm->Player.Get() : nullptr;
    engine::Vector3 local = _homeLocalPosition;
    if (group && group->alpha > 0 && camera && rect && hero) {
        const engine::Vector3 home =
            t.Parent() ? t.Parent()->TransformPoint(_homeLocalPosition) : _homeLocalPosition;
        const engine::Vector2 screen = engine::Canvas::ScreenSize();
        const auto project = [&](const engine::Vector3& p) {
            return ConversionExtensions::CalculateRectPositionByWorldPosition(p, *camera, screen);
        };
        if (camera->WorldToViewportPoint(home).z > 0) {
            // The board's corners as it would stand at home.
            const engine::Rect r = rect->GetRect();
            // The board may already stand aside. Testing its corners as if at home keeps it from
            // looking clear of the hero, going back and being pushed out again on alternate
            // frames.
            const engine::Vector3 shift = home - t.Position();
            // Starts inside out, so the first corner sets both min and max.
            engine::Rect board{
                {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
            for (const engine::Vector2& c : {r.min, r.max, engine::Vector2(r.min.x, r.max.y),
                                             engine::Vector2(r.max.x, r.min.y)}) {
                const engine::Vector2 p = project(t.TransformPoint({c.x, c.y, 0}) + shift);
                board.min = glm::min(board.min, p);
                board.max = glm::max(board.max, p);
            }
            const engine::Rect heroRect =
                ScreenPlacement::HeroRectInCanvas(hero->GetTransform(), *camera, screen);
            const engine::Rect placed =
                ScreenPlacement::Beside(board, heroRect, {-screen * 0.5f, screen * 0.5f});
            const engine::Vector2 delta = placed.Center() - board.Center();
            // Shifts of up to half a screen unit are ignored and leave the board exactly at home.
            if (glm::length(delta) > 0.5f) {
                // Screen units per world unit along the camera's right and up at the board.
                const engine::Vector3 right = camera->GetTransform().Right();
                const engine::Vector3 up = camera->GetTransform().Up();
                const engine::Vector2 origin = project(home);
                // Projecting a point one world unit away gives the scale: at 50 screen units per
                // world unit, a delta of 100 becomes a move of 2. The check below avoids dividing
                // by a scale close to zero.
                const float perRight = (project(home + right) - origin).x;
                const float perUp = (project(home + up) - origin).y;
                if (std::fabs(perRight) > 1e-3f && std::fabs(perUp) > 1e-3f) {
                    const engine::Vector3 world =
                        home + right * (delta.x / perRight) + up * (delta.y / perUp);
                    local = t.Parent() ? t.Parent()->InverseTransformPoint(world) : world;
                }
            }
        }
    }
    // Remembered so that the next call knows this position as its own; otherwise it would become
    // the new home and the board would drift.
    _placedLocalPosition = local;
    if (t.LocalPosition() != local) t.SetLocalPosition(local);
}

}  // namespace game
