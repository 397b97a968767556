#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "game/building/WorkerBuilding.h"

namespace game {

class Collectable;
class ConversionItemResultUIElement;
class IncrementalFloatData;
class ItemData;

// A worker building that produces one item kind on a timer. Products go
// straight into the inventory while the player is away, fly to the player
// while the player is in the building's trigger volume, or, when stacking,
// pile up on the stack points until the player stands there to take them
// (one every 0.1 s). The pile's size is saved under the building id +
// "_StackedProductsCount" at every change, so a kill neither loses nor
// duplicates a product.
class AutoProductionBuilding : public WorkerBuilding {
public:
    static constexpr const char* kStackedCountKeySuffix = "_StackedProductsCount";
    static constexpr float kStackHandOverSeconds = 0.1f;

    ItemData* resultItemData = nullptr;
    IncrementalFloatData* unitProduceDurationData = nullptr;
    // Divisor of the duration by assigned villager count (clamped to the last).
    std::vector<float> produceDurationDivisionsByVillagerCount;
    int unitProduceCount = 1;
    IncrementalIntegerData* maxStackedUnitCount = nullptr;
    bool stack = false;
    std::vector<engine::Ref<engine::Transform>> stackPoints;
    bool isNeedsToVillagerToProduce = false;
    engine::Ref<ConversionItemResultUIElement> resultUIElement;

    static void Reflect(engine::TypeBuilder& t);

    ItemData* ResultItemData() const { return resultItemData; }
    float UnitProduceDuration() const;
    int UnitProduceCount() const { return unitProduceCount; }
    int MaxStackedUnitCount() const;
    int StackedProductsCount() const;
    // Products on the pile now, bottom first.
    const std::vector<engine::Ref<Collectable>>& StackedProducts() const {
        return _stackedProducts;
    }
    float UnitProduceTimeLeft() const { return _unitProduceTimeLeft; }
    bool IsPlayerInArea() const { return _isPlayerInArea; }

    void ManualStart() override;
    void Collapsed() override;
    void Refresh(bool isLevelUppedJustNow) override;
    void AssignAVillager(Villager& villager, bool setVillagerPositionInstantly) override;
    void AVillagerStartedToWork(Villager& villager) override;
    void UnAssignAVillager(Villager& villager) override;
    void PlayerEnter(Player& player) override;
    void PlayerExit(Player& player) override;

    void OnTriggerStay(engine::Collider& other) override;

protected:
    void Update() override;

private:
    void Produce(bool useTween);
    // Writes what the building still owes the player: the pile plus the
    // products handed over and not yet credited.
    void SaveStackedCount();
    // A pooled product, or null (with an error line) when the item has none.
    Collectable* TakeProduct();
    bool PlaceOnStack(bool useTween);
    void FlyToPlayer(Collectable& product);
    void HandOverTopProduct(Player& player);
    void RestoreStack();
    void ClearStack();
    // The stack limit in force, never above the stack points there are.
    int StackLimit() const;
    int LiveStackSize();
    void RefreshDuration();

    float _unitProduceDuration = 0;
    float _unitProduceTimeLeft = 0;
    int _maxStackedUnitCount = 0;
    std::vector<engine::Ref<Collectable>> _stackedProducts;
    std::vector<engine::Ref<Villager>> _villagersThatStartedToWork;
    bool _isPlayerInArea = false;
    float _lastCollectTime = -1;
    engine::Ref<Player> _player;
    // Handed to the player's collector and not credited yet; still saved as owed.
    int _productsInFlight = 0;
    bool _isStackPointFaultReported = false;
};

}  // namespace game
