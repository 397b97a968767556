#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/hex/HexCoordinate.h"
#include "game/unlockable_areas/ItemRequirements.h"

namespace game {

class HexMap;
class HexUnlockPoint;

// One hex tile. A locked hex is hidden; it is unlocked by paying its price at
// an unlock point on a neighbour (or is unlocked as default), rises out of the
// ground when that happens during play, and stays unlocked: the flag is saved
// under ID() + "IsUnlockedSave".
class Hex : public engine::Behaviour {
public:
    static constexpr const char* IsUnlockedSaveSuffix = "IsUnlockedSave";

    // What unlocking costs; the player's travelling spend area counts down a
    // copy of it under ID().
    ItemRequirements UnlockItemRequirements;
    bool isUnlockedAsDefault = false;
    // The dialogue that plays when the hex is unlocked during play (wired by
    // the dialogues feature).
    engine::Ref<engine::GameObject> unlockDialogue;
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
    // Unlocks and saves; justNow (paid in play) adds the sound, the dialogue
    // and, after the rise, the navigation rebuild around the hex.
    void SetAsUnlocked(bool justNow);

    // "Hex(x, y)"; empty before Init.
    const std::string& ID() const { return _id; }
    const HexCoordinate& Coordinate() const { return _coordinate; }
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsUnlockedSave() const;
    HexMap* GetHexMap() const { return _hexMap.Get(); }
    const std::vector<engine::Ref<HexUnlockPoint>>& HexUnlockPoints() const { return _hexUnlockPoints; }
    // The set the travelling spend area counts down for this hex: made from
    // UnlockItemRequirements on first use and kept, so leaving and coming back
    // shows the same remainder.
    const std::shared_ptr<ItemRequirements>& UnlockRemaining();

private:
    void DestroyObjectsWhenUnlocked();

    engine::Ref<HexMap> _hexMap;
    HexCoordinate _coordinate;
    std::string _id;
    bool _isUnlocked = false;
    std::vector<engine::Ref<HexUnlockPoint>> _hexUnlockPoints;
    std::shared_ptr<ItemRequirements> _unlockRemaining;
};

}  // namespace game
