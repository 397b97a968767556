#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/upgradeables/Upgradeable.h"

namespace game {

class UpgradableUI;

// Sits on a trigger volume of the player: walking up to an upgradeable object
// opens its upgrade panel, walking away closes it.
class PlayerUpgradeableInteractManager : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    Upgradeable* Shown() const { return _upgradeable.Get(); }

private:
    static UpgradableUI* Panel();

    engine::Ref<Upgradeable> _upgradeable;
};

}  // namespace game
