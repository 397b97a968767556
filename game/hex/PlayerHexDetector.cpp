/*
 * Offers hexes for payment as the player walks over unlock points, reusing a single spend area.
 * Entering a point passes through IsOfferable to Offer, which binds the area to the target's price
 * and places it; leaving saves the area and remembers the point. Completion looks up the current
 * or last point to know which hex was paid.
 */
#include "game/hex/PlayerHexDetector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/world/physics/Collider.h"
#include "game/hex/Hex.h"
#include "game/hex/HexUnlockPoint.h"
#include "game/player/Player.h"
#include "game/unlockable_areas/SpendArea.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerHexDetector)

void PlayerHexDetector::Reflect(engine::TypeBuilder& t) {
    t.Field("spendArea", &PlayerHexDetector::spendArea);
}

void PlayerHexDetector::Start() {
    _player = GetGameObject().GetComponentInParent<Player>();
    SpendArea* area = spendArea.Get();
    if (!area) {
        engine::Log::Error("PlayerHexDetector '" + GetGameObject().Name() +
                           "' has no spendArea; no hex can be paid");
        return;
    }
    SubscribeWhileAlive(area->OnCompleted, [this](bool justNow) { OnSpendAreaCompleted(justNow); });
    // Shown only at an unlock point.
    if (!_currentHexUnlockPoint) area->GetGameObject().SetActive(false);
}

void PlayerHexDetector::SetOnlyCanUnlockTheseHexes(const std::vector<Hex*>& hexes) {
    _onlyCanUnlockTheseHexes.assign(hexes.begin(), hexes.end());
}

bool PlayerHexDetector::IsOfferable(const HexUnlockPoint& point) const {
    // A current point whose target is unlocked or gone does not block the next one.
    if (HexUnlockPoint* current = _currentHexUnlockPoint.Get())
        if (current->TargetHex() && !current->TargetHex()->IsUnlocked()) return false;
    Hex* own = point.GetHex();
    Hex* target = point.TargetHex();
    if (!own || !target) return false;
    if (!own->IsUnlocked() || target->IsUnlocked()) return false;
    if (!_onlyCanUnlockTheseHexes.empty() &&
        std::none_of(_onlyCanUnlockTheseHexes.begin(), _onlyCanUnlockTheseHexes.end(),
                     [target](const engine::Ref<Hex>& h) { return h.Get() == target; }))
        return false;
    return true;
}

void PlayerHexDetector::OnTriggerEnter(engine::Collider& other) {
    if (Hex* hex = other.GetComponent<Hex>()) _lastGroundHex = hex;
    HexUnlockPoint* point = other.GetComponent<HexUnlockPoint>();
    if (!point || !spendArea || !IsOfferable(*point)) return;
    Offer(*point);
}

void PlayerHexDetector::Offer(HexUnlockPoint& point) {
    SpendArea& area = *spendArea;
    Hex& target = *point.TargetHex();
    // On a return to the point just left, the area's state is saved before Initialize binds it
    // again.
    if (&point == _lastHexUnlockPoint.Get()) area.Save();

    // Set before Initialize, which may complete at once: OnSpendAreaCompleted then needs this to
    // find the hex.
    _currentHexUnlockPoint = &point;
    area.GetGameObject().SetActive(true);
    // Completion destroys the point, so a Ref is kept to check that it is still there before it is
    // used again.
    engine::Ref<HexUnlockPoint> offered(&point);
    // The area's id is the target's ID, so its record is that hex's saved remainder.
    area.Initialize("Hex" + target.Coordinate().ToText(), target.NewUnlockRemaining(), false);
    // A remainder found paid off completes at once and takes the point away.
    if (!offered || _currentHexUnlockPoint.Get() != offered.Get() || area.IsCompleted()) return;
    area.OnPlayerEnter();

    const engine::Vector3 forward = point.GetTransform().Forward();
    engine::Transform& t = area.GetTransform();
    t.SetForward(forward);
    // One unit below the target and half a unit back towards the marker: a target at (3, 0, 0)
    // with forward (1, 0, 0) puts the area at (2.5, -1, 0).
    t.SetPosition(target.GetTransform().Position() - engine::Vectors::Up - 0.5f * forward);
}

void PlayerHexDetector::OnTriggerExit(engine::Collider& other) {
    HexUnlockPoint* point = other.GetComponent<HexUnlockPoint>();
    // Leaving a point that was not on offer must not end the current offer.
    if (!point || point != _currentHexUnlockPoint.Get()) return;
    _lastHexUnlockPoint = point;
    _currentHexUnlockPoint = nullptr;
    if (SpendArea* area = spendArea.Get()) {
        area->Save();
        area->OnPlayerExit();
    }
}

void PlayerHexDetector::OnSpendAreaCompleted(bool justNow) {
    HexUnlockPoint* point = _currentHexUnlockPoint.Get();
    // Payment may complete after the player has stepped off, when only the last point still names
    // the hex.
    if (!point || !point->TargetHex()) point = _lastHexUnlockPoint.Get();
    if (!point || !point->TargetHex()) return;
    Hex& target = *point->TargetHex();
    // Raised before SetAsUnlocked, so listeners run ahead of whatever the unlock itself sets off.
    if (justNow) OnAHexUnlockedJustNow.Raise(target);
    target.SetAsUnlocked(justNow);
    engine::Runtime::Current().Destroy(&point->GetGameObject());
    if (SpendArea* area = spendArea.Get()) area->GetGameObject().SetActive(false);
}

}  // namespace game
