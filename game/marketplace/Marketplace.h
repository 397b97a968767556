#pragma once
#include "engine/core/TypeInfo.h"
#include "game/interactable/InteractablePoint.h"

namespace game {

// The spot where the player turns surplus resources into coins: walking in
// and stopping opens the sell screen for this marketplace.
class Marketplace : public InteractablePoint {
public:
    // Scales every row's price before rounding.
    float priceMultiplier = 1;

    static void Reflect(engine::TypeBuilder& t) {
        InteractablePoint::Reflect(t);
        t.Field("priceMultiplier", &Marketplace::priceMultiplier);
    }

    float PriceMultiplier() const { return priceMultiplier; }

    // Once per visit: the interact sound, then the sell screen opens.
    void OnPlayerInteracted(Player& player) override;
};

}  // namespace game
