#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/hex/HexCoordinate.h"

namespace game {

class Hex;
class HexMap;

// A marker (with a trigger volume) on the edge of an unlocked hex, facing the
// locked neighbour it offers. Binding searches the rectangle of coordinate
// offsets for the hex nearest to a probe point one unit ahead of the marker;
// with no such hex the marker destroys itself, with an unlocked one it hides.
class HexUnlockPoint : public engine::Behaviour {
public:
    // The rectangle of offsets, from (0, 0) to this, searched for the target.
    HexCoordinate coordinateOffset{1, 1};

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("coordinateOffset", &HexUnlockPoint::coordinateOffset);
    }

    // Binds the point to the hex it stands on and searches its target; a
    // second call (the hex shown again in play) binds afresh.
    void Init(HexMap& hexMap, Hex& hex);
    // Hides the marker once its target is unlocked.
    void OnTargetHexUnlocked();

    Hex* GetHex() const { return _hex.Get(); }
    Hex* TargetHex() const { return _targetHex.Get(); }
    bool IsBound() const { return _hex && _targetHex; }

protected:
    void OnDestroy() override;

private:
    void Unsubscribe();

    engine::Ref<Hex> _hex;
    engine::Ref<Hex> _targetHex;
    engine::SubscriptionId _subscription = 0;
    // The target's notification, which may go before this point does.
    engine::Event<>* _subscribedEvent = nullptr;
    std::weak_ptr<bool> _subscribedEventLifetime;
};

}  // namespace game
