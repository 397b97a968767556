#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryItem.h"
#include "game/unlockable_areas/SpendAreaItemUIElement.h"

namespace game {

class SpendArea;

// The small board above a spend area: a title and one view per owed item, in
// payment order. Views are made from itemUIElementPrefab as needed and reused
// afterwards; they go beside the template when it sits inside the board (so a
// layout row arranges them), under the board otherwise. While shown it moves
// aside on screen when it would cover the hero (beside them in a landscape
// window, above or below in a portrait phone) and back when it would not.
class SpendAreaUI : public engine::Behaviour {
public:
    static constexpr float kFadeSeconds = 0.1f;

    engine::Ref<engine::Text> titleText;
    engine::Ref<SpendAreaItemUIElement> itemUIElementPrefab;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("titleText", &SpendAreaUI::titleText)
            .Field("itemUIElementPrefab", &SpendAreaUI::itemUIElementPrefab)
            .Field("canvasGroup", &SpendAreaUI::canvasGroup);
    }

    void Initialize(SpendArea* spendArea);
    // Destroys every requirement view.
    void ResetUIElements();
    // Hides every view, then shows each owed entry in order: on the view bound
    // to that entry, else the view at the same place, else a new one.
    void Refresh();
    // The view of an entry that left the owed list hides.
    void AnItemRemoved(const InventoryItem& item);
    // Opacity 1 or 0, over kFadeSeconds when wTween, at once otherwise; a
    // fade still running is stopped first.
    void ShowCanvasGroup(bool wTween);
    void HideCanvasGroup(bool wTween);
    void SetTitleText(const std::string& title);

    const std::vector<engine::Ref<SpendAreaItemUIElement>>& ItemUIElements() const {
        return _itemUIElements;
    }

protected:
    void LateUpdate() override;

private:
    void FadeTo(float alpha, bool wTween);
    // The configured place, moved along the camera's right and up until the
    // board's screen rect clears the hero's.
    void PlaceBesideHero();
    SpendAreaItemUIElement* MakeView();

    engine::Ref<SpendArea> _spendArea;
    std::vector<engine::Ref<SpendAreaItemUIElement>> _itemUIElements;
    // Where content (or whoever moved it last) put the board, and where it was
    // last put aside; a local position that is neither is a new home.
    engine::Vector3 _homeLocalPosition{0};
    engine::Vector3 _placedLocalPosition{0};
    bool _isHomeKnown = false;
};

}  // namespace game
