#pragma once
#include "engine/core/TypeInfo.h"
#include "game/interactable/InteractablePoint.h"

namespace game {

// An upgrade banner at the base: the player walks in and stops, and the
// player's upgrade pick opens (once per walk-in).
class BaseBannerInteractable : public InteractablePoint {
public:
    static void Reflect(engine::TypeBuilder& t) { InteractablePoint::Reflect(t); }

    void OnPlayerInteracted(Player& player) override;
};

}  // namespace game
