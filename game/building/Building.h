#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/camera/VirtualCamera.h"
#include "game/building/BuildingLevelGroup.h"

namespace game {

class BuildingOption;
class CollapsedBuilding;
class Constructable;
class Damageable;

// The base of every building: a persistent id handed out by the level
// controller, a saved level with one group of visuals per level, the
// construction that leads to the next level, health that enemies wear down,
// collapse into a ruin when it runs out and repair of that ruin. It joins the
// level's registries on its first frame and leaves them when destroyed.
//
// Saved under its id B: B + "_BuildingLevel", B + "IsCollapsedSave" (1 while
// collapsed), B + "_CollapsingCount"; each level group keeps its chosen
// option under its own ID. At load a level outside its levels is clamped and
// saved back, and a building whose construction for its level replays as
// paid is raised past it (a save cut short between the two).
class Building : public engine::Behaviour {
public:
    static constexpr float kLevelUpGrowSeconds = 0.5f;
    static constexpr const char* kLevelKeySuffix = "_BuildingLevel";
    static constexpr const char* kCollapsedKeySuffix = "IsCollapsedSave";
    static constexpr const char* kCollapsingCountKeySuffix = "_CollapsingCount";

    std::string id;
    // Index = level, level 0 (not built yet) included.
    std::vector<BuildingLevelGroup> levelGroups;
    // Shown while the player picks a building option.
    engine::Ref<engine::VirtualCamera> optionSelectingVirtualCamera;
    // The ruin that stands in for the building while it is collapsed.
    engine::Ref<CollapsedBuilding> collapsedBuildingPrefab;
    engine::Ref<Damageable> damageable;
    // Collapse on the first frame when not collapsed already.
    bool collapseAtStart = false;

    static void Reflect(engine::TypeBuilder& t);

    // Takes the effective id (an empty id keeps the configured one), loads
    // the saved level and binds the constructions, whose saved completions
    // replay here. Only the first call counts.
    void Initialize(const std::string& newId);

    // --- Overridable, in slot order ------------------------------------
    // Collapses when the hit left no health.
    virtual void OnDamageableGotHit(float damage);
    virtual void Collapsed();
    virtual void Repaired();
    // Last step of the first frame.
    virtual void ManualStart();
    // A construction completed: a live one raises and saves the level.
    virtual void LevelUpped(bool isJustNow);
    // Shows the current level's group and construction; with
    // isLevelUppedJustNow the group grows in.
    virtual void Refresh(bool isLevelUppedJustNow);
    // Applies the level's building stat multipliers.
    virtual void RefreshStats();

    // The saved level back to 0 and the constructions' progress cleared;
    // the current level stays.
    void ResetSave();
    // The player confirmed the building option: the option shot ends and
    // the level shows again with its growth.
    void BuildingOptionConfirmed();
    // The player picked an option of the current level: the level group
    // saves it and shows it.
    void ABuildingOptionSelected(const BuildingOption& option);

    const std::string& ID() const { return id; }
    int Level() const { return _level; }
    // The current level's group, or null when the level has none.
    BuildingLevelGroup* LevelGroup();
    Damageable* GetDamageable() const { return damageable.Get(); }
    Constructable* GetConstructable() const { return _constructable.Get(); }
    bool IsCollapsed() const { return _isCollapsed; }
    int BuildingNo() const { return _buildingNo; }
    void SetBuildingNo(int no) { _buildingNo = no; }
    bool IsInitialized() const { return _isInitialized; }

    int SavedLevel() const;
    void SetSavedLevel(int level);
    bool IsSavedLevelHasKey() const;
    bool IsCollapsedSave() const;
    void SetIsCollapsedSave(bool isCollapsed);
    int CollapsingCount() const;
    void SetCollapsingCount(int count);

protected:
    void Start() override;
    void OnDestroy() override;
    // Re-reads the level from the save under the current id (a ruin takes a
    // new id at every collapse).
    void ReloadLevel() { _level = SavedLevel(); }
    // The level's attack-speed multiplier applied again (after a level change).
    void RefreshAttackSpeed();
    // What the building's own level adds to the attack speed (a tower's).
    virtual float LevelAttackSpeedMultiplier() const { return 1; }

private:
    // The highest level it can stand at: its last level group, or as many
    // levels as it has constructions when that is more.
    int MaxLevel() const;
    // Reads the saved level: a value of another kind is kept aside and reads as 0; a
    // level outside 0..MaxLevel is clamped with one line and saved back corrected.
    void LoadLevel();
    // After the constructions replayed: raises the level past every construction
    // found paid for it, and saves it.
    void RaiseToPaidConstructions();
    void ShowLevelGroup(bool isLevelUppedJustNow);
    void ShowCurrentConstruction();
    // A level whose options have no saved choice asks the player for one.
    void AskForOptionWhenWaiting();
    void PlaceRuin();
    // The ruin this collapse shows: one left under the building by the level
    // and not yet spent on a repair, else a fresh copy of the template.
    CollapsedBuilding* FindOrCopyRuin(engine::Transform* home);
    // The wave manager counts collapses for its wave summary.
    void TellWavesABuildingCollapsed();
    // A repaired building has room again: the villager manager's housing pass
    // runs (when the level has one).
    void AskVillagersToCheckHousing();
    // The building's attack manager (a tower's) attacks at its base speed
    // times the level's multiplier and its own level's.
    void ApplyAttackSpeedMultiplier(float multiplier);

    engine::Ref<Constructable> _constructable;
    int _level = 0;
    bool _isCollapsed = false;
    // Set while the first frame turns a saved collapse back into one: that
    // collapse was counted and reported when it happened.
    bool _isRestoringCollapse = false;
    int _buildingNo = 0;
    bool _isInitialized = false;
    // Set when an unreadable level could not be copied aside: it is then not saved over.
    bool _isLevelHeldBack = false;
    // The level last reported as having no group, so it is told once.
    int _reportedMissingGroupLevel = -1;
};

}  // namespace game
