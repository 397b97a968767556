#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/tween/TweenHandle.h"
#include "game/inventory/InventoryItem.h"
#include "game/inventory/ItemData.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace game {

// One counter of the overlay: the icon and count of one stackable item kind.
// Gains that are animated send copies of the icon flying into it, and the
// number changes when the first of them lands.
class CollectedItemCurrencyUIElement : public engine::Behaviour {
public:
    static constexpr float kGrowDuration = 0.4f;
    static constexpr float kGrowScale = 1.25f;
    static constexpr float kWorldFlightDelay = 0.4f;
    static constexpr float kScreenFlightDelay = 0.5f;
    static constexpr float kFlightDuration = 0.4f;
    static constexpr float kLandedScale = 0.4f;
    static constexpr float kScreenSpreadDuration = 0.3f;
    static constexpr float kWorldSpreadRadius = 0.8f;
    // Of the screen width, for icons coming from the screen.
    static constexpr float kScreenSpreadFraction = 0.8f * 0.12f;
    static constexpr float kCopyLifetimeAfterLanding = 0.1f;

    // The counter's visible body; landing icons fly to its place.
    engine::Ref<engine::RectTransform> group;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> countText;
    float collectTweenScaleMultiplier = 1;
    // Optional: plays the trigger "ShowMissingInfo"; without one the counter
    // shakes and flashes its number.
    engine::Ref<engine::Animator> animator;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("group", &CollectedItemCurrencyUIElement::group)
            .Field("iconImage", &CollectedItemCurrencyUIElement::iconImage)
            .Field("countText", &CollectedItemCurrencyUIElement::countText)
            .Field("collectTweenScaleMultiplier", &CollectedItemCurrencyUIElement::collectTweenScaleMultiplier)
            .Field("animator", &CollectedItemCurrencyUIElement::animator);
    }

    const InventoryItemPtr& Item() const { return _item; }
    const ItemData* Data() const { return _data; }

    // Binds the counter to an entry (again, for a kind gained anew after it
    // was used up): follows its count notification and shows its count.
    void Initialize(const InventoryItemPtr& item, const ItemData* data, bool isForSaveLoad);
    // Shows the entry's current count and applies the visibility rule.
    void OnCountChanged(int value);
    // One icon from a world point (through the main camera) into the counter.
    void Collect(const engine::Vector3& worldPos, int value, bool randomMovementAtStart);
    // One icon from a screen point (pixels, origin bottom left).
    void Collect(const engine::Vector2& screenPos, int value, bool randomMovementAtStart);
    void ShowMissingInfo();

    // Visible while the count is above 0 or the kind is never removed.
    bool IsVisible() const;
    // The number on the counter.
    int ShownCount() const { return _shownCount; }
    int FlyingIconCount() const { return _flyingIcons; }

protected:
    void OnDestroy() override;

private:
    engine::Ref<CollectedItemCurrencyUIElement> Self() { return this; }
    engine::Canvas* OverlayCanvas() const;
    engine::GameObject* MakeIconCopy(engine::Vector3& ownScale);
    // The copy's grow tween has ended: it moves under the body's parent and flies home.
    void FlyHome(engine::GameObject& copy, float delay);
    void Land(engine::GameObject* copy);

    InventoryItemPtr _item;
    const ItemData* _data = nullptr;
    std::vector<std::weak_ptr<InventoryItem>> _followedItems;
    int _shownCount = 0;
    int _flyingIcons = 0;
    engine::TweenHandle _missingTween;
    engine::Color _countColor{1, 1, 1, 1};
    bool _isCountColorKept = false;
};

}  // namespace game
