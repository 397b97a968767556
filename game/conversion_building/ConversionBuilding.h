#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "game/building/WorkerBuilding.h"
#include "game/conversion_building/ConversionBuildingLevelProperties.h"

namespace game {

class ConversionItemRequirementUIElement;
class ConversionItemResultUIElement;
class SpendArea;

// A worker building that turns a set of inputs into outputs (logs into a
// plank). The player pays inputs at its spend area, or, while away, the
// building pulls them from the inventory by itself; a full set starts a
// conversion that runs at the fast manual duration while the player stands
// in the building's trigger volume, else at the idle duration that assigned
// villagers shorten. Outputs are thrown onto the ground behind it. Inputs
// held are kept while the player comes and goes, and across a relaunch (the
// spend area's saved record is what is still lacking, kept in step with
// every pull); a recipe change at a level-up refunds what it discards. The
// progress of a conversion is not saved: a full set starts again. Outputs
// thrown but not yet picked up are saved as a count with the inputs they
// used up, and thrown again at the next start.
class ConversionBuilding : public WorkerBuilding {
public:
    static constexpr float kAutomaticPullSeconds = 0.25f;
    static constexpr const char* kThrownProductsSuffix = "_ThrownProducts";
    // More thrown outputs than this in the store are not believed.
    static constexpr int kMaxThrownProducts = 100;

    std::vector<ConversionBuildingLevelProperties> levelPropertiesList;
    engine::Ref<engine::GameObject> conversionGroup;
    bool isNeedsToVillagerToIdle = false;
    ItemRequirements itemRequirements;
    ItemData* resultItemData = nullptr;
    int resultItemCount = 1;
    float manualConversionDuration = 2;
    float idleConversionDuration = 40;
    std::vector<float> idleConversionDurationDivisionsByVillagerCount;
    engine::Ref<SpendArea> spendArea;
    bool isGetsItemsAutomatically = false;
    std::vector<engine::Ref<ConversionItemRequirementUIElement>> requirementUIElements;
    engine::Ref<ConversionItemResultUIElement> resultUIElement;

    static void Reflect(engine::TypeBuilder& t);

    ItemData* ResultItemData() const { return resultItemData; }
    int ResultItemCount() const { return resultItemCount; }
    float IdleConversionDuration() const;
    int GetRequirementsItemLimit(int i) const;
    // What the building holds: entry i is input i.
    const ItemRequirements& DroppedItems() const { return _droppedItems; }
    bool IsInConversion() const { return _isInConversion; }
    bool IsInManualMode() const { return _isInManualMode; }
    float PassedTimeInConversion() const { return _passedTimeInConversion; }
    bool IsReachedLimit() const;
    bool IsHaveEnoughDroppedItemToProduce() const;
    // Outputs thrown and not yet picked up, as saved.
    int ThrownProductsCount() const;

    void ManualStart() override;
    void Refresh(bool isLevelUppedJustNow) override;
    void PlayerEnter(Player& player) override;
    void PlayerExit(Player& player) override;

protected:
    void Update() override;

private:
    void RefreshByLevelProperties();
    void ResetSpendArea();
    void OnItemSpent();
    void OnSpendCompleted(bool rightNow);
    void StartNewConversion();
    void ApplyConversion();
    // Throws count outputs behind the building; each one's pick-up takes it
    // off the saved count.
    void ThrowProducts(int count);
    std::string ThrownProductsKey() const { return ID() + kThrownProductsSuffix; }
    // One entry per input, data id of the input and count 0.
    void RebuildDroppedItems();
    void InitializeUIElements();
    // The current level's recipe into the recipe fields (with level properties).
    void ApplyLevelRecipe();
    // Binds the spend area to its saved record and holds what it no longer asks for.
    void RestoreDroppedItems();
    // Hands what is held back to the inventory (a recipe that discards it).
    void RefundDroppedItems();
    // Moves one of each input the building lacks from the inventory.
    void PullItemsFromInventory();
    void ShowSpendArea(bool isShown);
    void RaiseCountChanged(InventoryItem& held);
    float ConversionDuration() const;
    bool IsIdleBlocked() const;

    ItemRequirements _droppedItems;
    std::shared_ptr<ItemRequirements> _spendRequirements;
    bool _isInConversion = false;
    float _passedTimeInConversion = 0;
    bool _isInManualMode = false;
    float _automaticItemCheckDelayTimeLeft = 0;
    bool _isSubscribed = false;
};

}  // namespace game
