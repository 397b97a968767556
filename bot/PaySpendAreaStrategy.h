#pragma once
#include <memory>
#include <string>

#include "bot/BotStrategy.h"
#include "bot/GatherItemStrategy.h"
#include "bot/PriceGatherer.h"
#include "engine/core/Ref.h"

namespace game {
class SpendArea;
}

namespace bot {

// Pays a spend area off: gathers each owed kind the hero holds too little of
// (where something drops it), then stands on the area until it owes
// nothing. The payer takes units only after a step into the area, so when
// paying stalls while the hero holds what is owed, the hero steps off and
// on again, a few times at most before it waits for the stuck rule.
class PaySpendAreaStrategy final : public BotStrategy {
public:
    // Standing this long in the area without a unit paid counts as stalled.
    static constexpr float kStallSeconds = 3;
    // How far the hero steps off the area's centre.
    static constexpr float kStepOffDistance = 4;
    static constexpr int kMaxStepOffs = 3;
    // Within this ground distance of the centre the hero is on the area.
    static constexpr float kOnAreaRadius = 0.6f;

    explicit PaySpendAreaStrategy(game::SpendArea& area);
    BotAction NextAction(const BotView& view) override;

    // Units the area still owes, over all kinds.
    static int OwedTotal(const game::SpendArea& area);

private:
    BotAction Pay(const BotView& view, const engine::Vector3& center, const std::string& name);

    engine::Ref<game::SpendArea> _area;
    PriceGatherer _gatherer;
    int _lastOwed = -1;
    float _stalledSeconds = 0;
    int _stepOffs = 0;
    bool _isSteppingOff = false;
    engine::Vector3 _stepOffPoint{0, 0, 0};
};

}  // namespace bot
