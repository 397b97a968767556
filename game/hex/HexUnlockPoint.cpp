/*
 * Binds a marker to the locked hex it faces and hides the marker once that hex is unlocked. Init
 * drops any earlier binding, searches by coordinate and then by distance, and subscribes to the
 * target found; Unsubscribe undoes this on rebinding or destruction.
 */
#include "game/hex/HexUnlockPoint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "game/hex/Hex.h"
#include "game/hex/HexMap.h"

namespace game {

ENGINE_REGISTER_TYPE(HexUnlockPoint)

void HexUnlockPoint::Init(HexMap& hexMap, Hex& hex) {
    Unsubscribe();
    _hex = &hex;
    _targetHex = nullptr;

    const HexCoordinate origin = hex.Coordinate();
    std::vector<Hex*> candidates;
    // Min and max let the offset be negative: (1, -1) visits columns 0 to 1 and rows -1 to 0.
    for (int i = std::min(0, coordinateOffset.x); i <= std::max(0, coordinateOffset.x); ++i)
        for (int j = std::min(0, coordinateOffset.y); j <= std::max(0, coordinateOffset.y); ++j)
            if (Hex* candidate = hexMap.GetHexByCoordinate(origin + HexCoordinate{i, j}))
                candidates.push_back(candidate);

    // One unit ahead of the marker lies the neighbour it faces.
    const engine::Transform& t = GetTransform();
    const engine::Vector3 probe = t.Position() + t.Forward();
    // With the default steps this is 1.616 * 0.75, about 1.21 units.
    const float limit = hexMap.HexStepDistance() * 0.75f;
    Hex* target = nullptr;
    float best = 0;
    for (Hex* candidate : candidates) {
        if (candidate == &hex) continue;
        const float d = glm::distance(candidate->GetTransform().Position(), probe);
        if (d > limit) continue;
        if (!target || d < best) {  // a tie keeps the first in list order
            target = candidate;
            best = d;
        }
    }

    if (!target) {
        engine::Runtime::Current().Destroy(&GetGameObject());
        return;
    }
    _targetHex = target;
    if (target->IsUnlocked()) {
        GetGameObject().SetActive(false);
        return;
    }
    engine::Ref<HexUnlockPoint> self(this);
    _subscription = target->OnUnlocked.Subscribe([self] {
        if (HexUnlockPoint* point = self.Get()) point->OnTargetHexUnlocked();
    });
    _subscribedEvent = &target->OnUnlocked;
    _subscribedEventLifetime = target->OnUnlocked.Lifetime();
    // The locked neighbour stays hidden while it is on offer.
    target->GetGameObject().SetActive(false);
}

void HexUnlockPoint::OnTargetHexUnlocked() {
    GetGameObject().SetActive(false);
}

void HexUnlockPoint::Unsubscribe() {
    // The event belongs to the target, so the raw pointer is used only while its lifetime token
    // shows it still exists. Clearing the fields makes a repeated call harmless.
    if (_subscribedEvent && !_subscribedEventLifetime.expired())
        _subscribedEvent->Unsubscribe(_subscription);
    _subscribedEvent = nullptr;
    _subscribedEventLifetime.reset();
    _subscription = 0;
}

void HexUnlockPoint::OnDestroy() {
    Unsubscribe();
}

}  // namespace game
