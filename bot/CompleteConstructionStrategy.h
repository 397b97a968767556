#pragma once
#include <memory>

#include "bot/BotStrategy.h"
#include "bot/PaySpendAreaStrategy.h"
#include "engine/core/Ref.h"

namespace game {
class Construction;
class SpendArea;
}  // namespace game

namespace bot {

// Raises a construction phase by phase: pays the spend area of the phase it
// is at, then the next one's once it opens; done once the construction is.
class CompleteConstructionStrategy final : public BotStrategy {
public:
    explicit CompleteConstructionStrategy(game::Construction& construction);
    BotAction NextAction(const BotView& view) override;

private:
    engine::Ref<game::Construction> _construction;
    engine::Ref<game::SpendArea> _area;
    std::unique_ptr<PaySpendAreaStrategy> _pay;
};

}  // namespace bot
