#pragma once
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "game/tools/MonoSingleton.h"

namespace game {

class InteriorEntrance;
class InteriorPlace;
class LevelController;
class Player;

// Switches the player between the outside world and the interiors, and
// remembers where to put the player on the way out. One per scene.
//
// On its first frame it initialises the buildings among its descendants that
// the level controller does not reach (those not under the level's root),
// with an empty id so they keep their configured ids; a building is never
// initialised twice. The outside world is switched off only once the level
// has first built its navigation from it.
class InteriorManager : public MonoSingleton<InteriorManager> {
public:
    // The player is put down this far above a target point, so it never
    // starts inside the floor.
    static constexpr float kPlacementLift = 0.1f;
    // How long the black screen stays after the switch.
    static constexpr float kBlackoutFadeOutDelay = 0.75f;
    // Reach of the look for entrances under a player just put down, when the
    // player's own collider is smaller.
    static constexpr float kPlacementProbeRadius = 0.3f;

    // Root of the whole outside world (islands, sea): off while inside.
    engine::Ref<engine::GameObject> outsideScene;
    // Where the player is put when going outside (position and facing).
    engine::Ref<engine::Transform> outsideEntrancePoint;

    static void Reflect(engine::TypeBuilder& t);

    // Switches to interiorPlace, or to the outside when it is null; with
    // wBlackoutEffect the switch happens once the screen has turned black.
    // entrance (may be null) is the one the player used.
    void ShowTargetInterior(InteriorPlace* interiorPlace, bool wBlackoutEffect,
                            InteriorEntrance* entrance);

    bool IsPlayerInOutside() const;
    InteriorPlace* CurrentInteriorPlace() const { return _currentInteriorPlace.Get(); }

protected:
    void Start() override;

private:
    void Switch(InteriorPlace* interiorPlace, InteriorEntrance* entrance);
    void GoIn(InteriorPlace& interiorPlace, Player& player);
    void GoOut(InteriorEntrance* entrance, Player& player);
    void SetOutsidePose(const engine::Vector3& position, const engine::Quaternion& rotation);
    void HideOutside();
    engine::Sequence HideOutsideOnceNavigationIsBuilt(engine::Ref<LevelController> level);
    void MarkEntrancesAtPlayer(Player& player);
    void InitializeInteriorBuildings();
    Player* FindPlayer();

    engine::Ref<Player> _player;
    engine::Ref<InteriorPlace> _currentInteriorPlace;
    engine::SequenceHandle _hideOutside;
    // Stand-in for outsideEntrancePoint when the level gives none.
    engine::Vector3 _outsidePosition{0};
    engine::Quaternion _outsideRotation{1, 0, 0, 0};
};

}  // namespace game
