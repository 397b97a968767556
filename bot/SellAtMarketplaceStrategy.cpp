/*
 * Sells one kind of item through the marketplace's own screen, giving one action per call. While
 * the screen is hidden, calls go to WalkIn, which brings the hero to the point, waits there and,
 * after too long a wait, steps out to enter again. Once the screen shows, the item's slider is
 * tapped first and the sell button follows. With nothing left to sell the hero just stands; Done
 * is returned only when the marketplace object is gone.
 */
#include "bot/SellAtMarketplaceStrategy.h"

#include <limits>

#include "bot/TriggerReach.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/marketplace/Marketplace.h"
#include "game/marketplace/MarketplaceItemSellUIElement.h"
#include "game/marketplace/MarketplaceUI.h"

namespace bot {

namespace {
constexpr float kFallbackRadius = 0.8f;
constexpr float kMinimumStop = 0.3f;

float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
}
}  // namespace

SellAtMarketplaceStrategy::SellAtMarketplaceStrategy(game::Marketplace& marketplace,
                                                     std::string itemId)
    : _marketplace(&marketplace), _itemId(std::move(itemId)) {}

game::Marketplace* SellAtMarketplaceStrategy::NearestMarketplace(const engine::Vector3& from) {
    game::Marketplace* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (game::Marketplace* market :
         engine::Runtime::Current().FindObjectsOfType<game::Marketplace>(false)) {
        const float d = FlatDistance(market->GetTransform().Position(), from);
        if (d < best) {
            best = d;
            nearest = market;
        }
    }
    return nearest;
}

BotAction SellAtMarketplaceStrategy::NextAction(const BotView& view) {
    game::Marketplace* market = _marketplace.Get();
    if (!market) return BotAction::Done("selling at a marketplace that is gone");
    game::MarketplaceUI* ui = game::MarketplaceUI::Find();
    if (!ui || !ui->IsShowing()) return WalkIn(view);
    // The screen is open, so the wait inside starts from zero the next time it is hidden.
    _stoodInside = 0;
    game::MarketplaceItemSellUIElement* row = ui->RowForDataID(_itemId);
    if (!row || !row->GetGameObject().IsActiveSelf())
        return BotAction::Stand("waiting at the marketplace with no " + _itemId + " left to sell");
    const engine::GameObject* more = row->CountIncreaseButtonObject();
    // While the row's increase button is active the count can still go up, so the slider is tapped
    // again; the sell button's turn comes only when that button is gone.
    if (more && more->IsActiveSelf()) {
        engine::Slider* slider = row->sellingCountSlider.Get();
        if (!slider) return BotAction::Stand("a sell line for " + _itemId + " without a slider");
        BotAction tap = BotAction::Tap({}, "choosing every " + _itemId + " at the marketplace");
        tap.target = &slider->GetGameObject();
        // A fraction of 1 aims the tap at the slider's far end.
        tap.sliderFraction = 1;
        return tap;
    }
    engine::Button* sell = ui->SellButton();
    if (!sell || !sell->GetGameObject().IsActiveInHierarchy())
        return BotAction::Stand("waiting for the marketplace's sell button");
    return BotAction::TapButton(*sell, "selling " + _itemId + " at the marketplace");
}

BotAction SellAtMarketplaceStrategy::WalkIn(const BotView& view) {
    // NextAction has already checked that the marketplace exists, so the reference is used here
    // without another check.
    game::Marketplace* market = _marketplace.Get();
    const engine::Vector3 point = market->GetTransform().Position();
    const float stop =
        TriggerReach::StopRadius(market->GetGameObject(), kFallbackRadius, kMinimumStop);
    const float distance = FlatDistance(view.heroPosition, point);
    // The slack of 0.5 matches the stop distance of the walk below: that walk may end 3.5 from the
    // point, which must already count as out, or the hero would stay there.
    if (_isSteppingOut && distance >= kStepOutDistance - 0.5f) _isSteppingOut = false;
    if (_isSteppingOut) {
        engine::Vector3 away = view.heroPosition - point;
        away.y = 0;
        // A hero exactly on the point has no direction away from it, and normalizing a zero vector
        // gives no usable numbers, so world x is taken.
        if (glm::length(away) < 0.01f) away = {1, 0, 0};
        return BotAction::Walk(point + glm::normalize(away) * kStepOutDistance, 0.5f,
                               "stepping out of the marketplace to walk in again");
    }
    if (distance > stop) {
        _stoodInside = 0;
        return BotAction::Walk(point, stop, "walking onto the marketplace");
    }
    _stoodInside += view.deltaSeconds;
    // With calls 0.5 seconds apart the third one reaches 1.5. The flag takes effect on the next
    // call; this one still stands.
    if (_stoodInside >= kStandBeforeStepOut) {
        _stoodInside = 0;
        _isSteppingOut = true;
    }
    return BotAction::Stand("standing on the marketplace for its sell screen");
}

}  // namespace bot
