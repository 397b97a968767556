#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/building/Building.h"

namespace game {

class IncrementalIntegerData;
class Player;
class Villager;
class VillagerAssignBuildingVillagerCountUI;

// A building villagers belong to: houses shelter them, worker buildings give
// each one a working point. Capacity grows with the level; which villager goes
// where is decided by the villager manager's housing pass. The number the
// player chose on the assignment screen is saved under the building id +
// "SavedTargetAssignedVillagersCount"; lowering it sends the most recently
// assigned villagers away.
class VillagerAssignBuilding : public Building {
public:
    static constexpr const char* kTargetCountKeySuffix = "SavedTargetAssignedVillagersCount";

    IncrementalIntegerData* maxVillagerCountData = nullptr;
    engine::Ref<VillagerAssignBuildingVillagerCountUI> countUI;
    std::string displayName;

    static void Reflect(engine::TypeBuilder& t);

    int MaxVillagerCount() const;
    const std::vector<engine::Ref<Villager>>& Villagers() const { return _villagers; }
    int TargetAssignedVillagersCount() const { return _targetAssignedVillagersCount; }
    const std::string& DisplayName() const { return displayName; }
    // Built (level 1 or more), standing, and below capacity.
    bool IsHaveEmptySpace() const;
    // Whether villager is in this building's list.
    bool HasVillager(const Villager& villager) const;

    int SavedTargetAssignedVillagersCount() const;
    // Unassigns the most recent villagers above value, then saves it.
    void SetSavedTargetAssignedVillagersCount(int value);

    void ManualStart() override;
    void Refresh(bool isLevelUppedJustNow) override;
    void Collapsed() override;

    // --- New overridable operations, in slot order ---------------------
    // With setVillagerPositionInstantly the villager is put on the mesh
    // within 10 units of the building at once.
    virtual void AssignAVillager(Villager& villager, bool setVillagerPositionInstantly);
    virtual void UnAssignAVillager(Villager& villager);
    virtual void PlayerEnter(Player& player);
    virtual void PlayerExit(Player& player);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void RefreshCountUI();

private:
    engine::Sequence CheckHousingAfterLevelUp();

    std::vector<engine::Ref<Villager>> _villagers;
    int _targetAssignedVillagersCount = 0;
};

}  // namespace game
