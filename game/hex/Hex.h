#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/hex/HexCoordinate.h"
#include "game/unlockable_areas/ItemRequirements.h"

namespace game {

class DialogueTrigger;
class HexMap;
class HexUnlockPoint;

// One hex tile. A locked hex is hidden; it is unlocked by paying its price at
// an unlock point on a neighbour (or is unlocked as default), rises out of the
// ground when that happens during play, and stays unlocked: the flag is saved
// under ID() + "IsUnlockedSave".
class Hex : public engine::Behaviour {
public:
    static constexpr const char* IsUnlockedSaveSuffix = "IsUnlockedSave";
    // The rise out of the ground: how deep it starts, how long it takes, and
    // the punch of the scale that ends it.
    static constexpr float kRiseDepth = 3.0f;
    static constexpr float kRiseSeconds = 0.3f;
    static constexpr float kPunchDelaySeconds = 0.05f;
    static constexpr float kPunchSeconds = 0.15f;
    static constexpr float kPunchScale = 0.1f;

    // What unlocking costs; the player's travelling spend area counts down a
    // copy of it under ID().
    ItemRequirements UnlockItemRequirements;
    bool isUnlockedAsDefault = false;
    // The dialogue that plays when the hex is unlocked during play (never
    // for an unlock restored from the saved flag).
    engine::Ref<DialogueTrigger> unlockDialogue;
    // Gone once the hex is unlocked (fences, rubble, the cove's fog ...).
    std::vector<engine::Ref<engine::GameObject>> destroyTheseObjectsWhenUnlocked;

    // Raised when the hex unlocks, at load or in play.
    engine::Event<> OnUnlocked;

    static void Reflect(engine::TypeBuilder& t);

    // Stores map and coordinate, names the object after the coordinate and
    // restores the saved unlock.
    void Init(HexMap& hexMap, const HexCoordinate& coordinate);
    // Binds the unlock points among the descendants that are active now.
    void InitializeUnlockPoints();
    // Unlocks and saves, shows the hex and binds its own unlock points, and
    // raises it out of the ground; justNow (paid in play) adds the sound and
    // starts the unlock dialogue. Once
    // the rise and its punch are over, the level rebuilds the navigation
    // around the hex.
    void SetAsUnlocked(bool justNow);
    // Sinks the hex kRiseDepth below its resting place at zero scale; after
    // delaySeconds it is shown and grows and rises back over kRiseSeconds
    // (onRisen), then its scale is punched (onPunched). Either callback may be
    // empty.
    void Rise(float delaySeconds, std::function<void()> onRisen, std::function<void()> onPunched);
    // The box the hex covers on the ground (one step around its resting
    // centre), for navigation rebuilds.
    void GetBounds(engine::Vector3& min, engine::Vector3& max) const;

    // "Hex(x, y)"; empty before Init.
    const std::string& ID() const { return _id; }
    const HexCoordinate& Coordinate() const { return _coordinate; }
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsUnlockedSave() const;
    HexMap* GetHexMap() const { return _hexMap.Get(); }
    const std::vector<engine::Ref<HexUnlockPoint>>& HexUnlockPoints() const {
        return _hexUnlockPoints;
    }
    // The set the travelling spend area counts down for this hex while it is
    // offered (null before the first offer).
    const std::shared_ptr<ItemRequirements>& UnlockRemaining() const { return _unlockRemaining; }
    // A fresh copy of UnlockItemRequirements for the spend area to bind: the
    // area restores the saved remainder into it, so leaving and coming back
    // shows the same remainder, and what was required stays known.
    const std::shared_ptr<ItemRequirements>& NewUnlockRemaining();

private:
    void DestroyObjectsWhenUnlocked();
    void RebuildNavigationAround();
    void KeepRestingPose();

    engine::Ref<HexMap> _hexMap;
    HexCoordinate _coordinate;
    std::string _id;
    bool _isUnlocked = false;
    std::vector<engine::Ref<HexUnlockPoint>> _hexUnlockPoints;
    std::shared_ptr<ItemRequirements> _unlockRemaining;
    // Where the hex rests, kept before its first rise so that a rise that
    // starts while another runs still ends in place.
    bool _isRestingPoseKept = false;
    engine::Vector3 _restLocalPosition{0, 0, 0};
    engine::Vector3 _restLocalScale{1, 1, 1};
};

}  // namespace game
