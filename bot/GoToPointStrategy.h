#pragma once
#include <string>

#include "bot/BotStrategy.h"

namespace bot {

// Walks to a point and is done once the hero stands within radius of it.
class GoToPointStrategy final : public BotStrategy {
public:
    GoToPointStrategy(const engine::Vector3& point, float radius, std::string name = "the point");
    BotAction NextAction(const BotView& view) override;

private:
    engine::Vector3 _point;
    float _radius;
    std::string _name;
};

}  // namespace bot
