#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/RectTransform.h"

namespace game {

// The older flying-coins effect: coins burst from a point, swoop to the coin
// template's place and each credits its value to the saved currency balance
// when it arrives.
class UIFlyingCurrency : public engine::Behaviour {
public:
    static constexpr float kPauseBetweenCoins = 0.1f;
    // Above this many units the increase is split into coins worth several.
    static constexpr int kSplitAbove = 4;
    static constexpr float kSpreadFraction = 0.15f;  // of the screen width
    static constexpr float kGrowDuration = 0.2f;
    static constexpr float kShrinkDuration = 0.82f;
    static constexpr float kPathDelay = 0.3f;
    static constexpr float kPathDuration = 0.7f;

    // The coin template (kept inactive); its place is the coins' destination.
    engine::Ref<engine::RectTransform> flyingCurrency;

    static void Reflect(engine::TypeBuilder& t) { t.Field("flyingCurrency", &UIFlyingCurrency::flyingCurrency); }

    // From the centre of the screen.
    void CurrencyCollected(int currencyIncrease, int maxCount);
    // From a point of the overlay canvas (screen pixels).
    void CurrencyCollected(const engine::Vector3& startPosition, int currencyIncrease, int maxCount);
    void FlyCurrency(const engine::Vector3& startPosition, int currencyIncrease);

    int FlyingCoinCount() const { return _flyingCoins; }

protected:
    void Awake() override;

private:
    engine::Sequence SendCoins(engine::Vector3 start, int currencyIncrease, int maxCount);
    int _flyingCoins = 0;
};

}  // namespace game
