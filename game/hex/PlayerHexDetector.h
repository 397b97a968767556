#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Collider;
}

namespace game {

class Hex;
class HexUnlockPoint;
class Player;
class SpendArea;

// On a child of the player, with a trigger volume: notes the hex the player
// last stepped onto and carries the one spend area used for every hex unlock,
// moving it in front of the locked hex of the unlock point the player walks
// onto and binding it to that hex's price.
class PlayerHexDetector : public engine::Behaviour {
public:
    engine::Ref<SpendArea> spendArea;

    // Raised when a hex is paid in full during play.
    engine::Event<Hex&> OnAHexUnlockedJustNow;

    static void Reflect(engine::TypeBuilder& t);

    // Only these hexes may be offered; an empty list lifts the restriction.
    void SetOnlyCanUnlockTheseHexes(const std::vector<Hex*>& hexes);
    const std::vector<engine::Ref<Hex>>& OnlyCanUnlockTheseHexes() const {
        return _onlyCanUnlockTheseHexes;
    }

    Hex* LastGroundHex() const { return _lastGroundHex.Get(); }
    HexUnlockPoint* CurrentHexUnlockPoint() const { return _currentHexUnlockPoint.Get(); }
    HexUnlockPoint* LastHexUnlockPoint() const { return _lastHexUnlockPoint.Get(); }
    Player* GetPlayer() const { return _player.Get(); }

protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void OnSpendAreaCompleted(bool justNow);
    // The enter rules: the point is bound, stands on an unlocked hex, faces a
    // locked one the restriction allows, and the player is not still at a
    // point whose target is locked.
    bool IsOfferable(const HexUnlockPoint& point) const;
    void Offer(HexUnlockPoint& point);

    engine::Ref<Player> _player;
    engine::Ref<HexUnlockPoint> _currentHexUnlockPoint;
    engine::Ref<HexUnlockPoint> _lastHexUnlockPoint;
    std::vector<engine::Ref<Hex>> _onlyCanUnlockTheseHexes;
    engine::Ref<Hex> _lastGroundHex;
};

}  // namespace game
