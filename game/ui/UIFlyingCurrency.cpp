/*
 * Pays a currency increase out as coins: a sequence spawns copies of the template one by one, and
 * each copy adds its own share to the saved balance when its scale animation ends. The balance
 * therefore climbs in steps, and _flyingCoins counts the copies that have not yet paid. With the
 * component inactive or the template missing, the amount is credited directly, with no animation.
 */
#include "game/ui/UIFlyingCurrency.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/world/tween/Tweens.h"
#include "game/managers/DataManager.h"

namespace game {

ENGINE_REGISTER_TYPE(UIFlyingCurrency)

void UIFlyingCurrency::Awake() {
    if (engine::RectTransform* coin = flyingCurrency.Get()) coin->GetGameObject().SetActive(false);
}

void UIFlyingCurrency::CurrencyCollected(int currencyIncrease, int maxCount) {
    const engine::Vector2 centre = engine::Canvas::ScreenSize() * 0.5f;
    CurrencyCollected(engine::Vector3{centre.x, centre.y, 0}, currencyIncrease, maxCount);
}

void UIFlyingCurrency::CurrencyCollected(const engine::Vector3& startPosition, int currencyIncrease, int maxCount) {
    if (!IsActiveAndEnabled()) {
        // No coins to show: the balance still gets what it is owed.
        DataManager::SetCurrency(DataManager::Currency() + currencyIncrease);
        return;
    }
    StartSequence(SendCoins(startPosition, currencyIncrease, maxCount));
}

// start is taken by value because the coroutine resumes after the caller's vector may be gone.
engine::Sequence UIFlyingCurrency::SendCoins(engine::Vector3 start, int currencyIncrease, int maxCount) {
    if (currencyIncrease > kSplitAbove) {
        if (maxCount > 0) {
            // Integer division leaves a rest for the coin after the loop: 10 with a maxCount of 3
            // sends three coins worth 3 and a last one worth 1.
            const int each = currencyIncrease / maxCount;
            for (int i = 0; i < maxCount; ++i) {
                FlyCurrency(start, each);
                co_await engine::WaitSeconds{kPauseBetweenCoins};
            }
        }
        FlyCurrency(start, maxCount > 0 ? currencyIncrease % maxCount : currencyIncrease);
        co_await engine::WaitSeconds{kPauseBetweenCoins};
        co_return;
    }
    // Small increases ignore maxCount: 3 sends three coins worth 1, while zero or less sends none.
    for (int i = 0; i < currencyIncrease; ++i) {
        FlyCurrency(start, 1);
        co_await engine::WaitSeconds{kPauseBetweenCoins};
    }
}

void UIFlyingCurrency::FlyCurrency(const engine::Vector3& startPosition, int currencyIncrease) {
    engine::RectTransform* templ = flyingCurrency.Get();
    if (!templ) {
        DataManager::SetCurrency(DataManager::Currency() + currencyIncrease);
        return;
    }
    engine::Random& random = engine::Random::Current();
    const float spread = kSpreadFraction * engine::Canvas::ScreenSize().x;
    engine::GameObject* coin = engine::Runtime::Current().Instantiate(templ->GetGameObject(), &GetTransform());
    coin->SetActive(true);
    engine::Transform& t = coin->GetTransform();
    const engine::Vector3 start = startPosition + random.OnUnitSphere() * spread;
    const engine::Vector3 destination = templ->GetTransform().Position();
    t.SetPosition(start);
    t.SetLocalScale({0, 0, 0});
    // The path bends through a point 30 to 70 percent of the way along, pushed aside by the
    // spread, so that the coins do not share one line.
    const engine::Vector3 middle =
        glm::mix(start, destination, random.Range(0.3f, 0.7f)) + random.OnUnitSphere() * spread;
    ++_flyingCoins;
    engine::Ref<UIFlyingCurrency> self = this;
    engine::Ref<engine::GameObject> coinRef = coin;
    // Growing and shrinking take 0.2 + 0.82 = 1.02 seconds, while the path below ends after 0.3 +
    // 0.7 = 1 second, so a coin pays and vanishes just after it arrives.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::Scale(t, engine::Vector3{1.25f, 1.25f, 4}, kGrowDuration))
        .Append(engine::Tweens::Scale(t, 0.25f, kShrinkDuration))
        .AppendCallback([self, coinRef, currencyIncrease] {
            // The credit comes first because it needs neither the component nor the coin; both of
            // those are checked before use.
            DataManager::SetCurrency(DataManager::Currency() + currencyIncrease);
            if (self && self->_flyingCoins > 0) --self->_flyingCoins;
            if (engine::GameObject* c = coinRef.Get()) engine::Runtime::Current().Destroy(c);
        })
        .SetTarget(coin);
    engine::Tweens::Path(t, {middle, destination}, kPathDuration).SetDelay(kPathDelay).SetEase(engine::Ease::OutQuad);
}

}  // namespace game
