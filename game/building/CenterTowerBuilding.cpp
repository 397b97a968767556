/*
 * Makes hits on the center tower cost the player items of type Other, and reports its collapse to
 * a running enemy wave. Both handlers also pass the event on to TowerBuilding.
 */
#include "game/building/CenterTowerBuilding.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/damageables/Damageable.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemTypes.h"

namespace game {

ENGINE_REGISTER_TYPE(CenterTowerBuilding)

int CenterTowerBuilding::ResourceLossOf(int totalResources) const {
    // The percentage is used as a fraction and rounded up: at 0.25, 10 items lose 3, 8 lose 2 and
    // a single item is lost whole. The result never exceeds the total.
    if (totalResources <= 0 || !(resourceLosePercentPerHit > 0)) return 0;
    const double loss =
        std::ceil(static_cast<double>(totalResources) * resourceLosePercentPerHit - 1e-9);
    return static_cast<int>(std::min<double>(loss, totalResources));
}

void CenterTowerBuilding::OnDamageableGotHit(float damage) {
    // With no health left nothing is taken, but the base class still hears of the hit.
    if (Damageable* health = GetDamageable(); health && health->CurrentHealth() > 0)
        LoseResources();
    TowerBuilding::OnDamageableGotHit(damage);
}

void CenterTowerBuilding::LoseResources() {
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory) return;
    std::vector<InventoryItemPtr> items =
        inventory->GetAllInventoryItemsByItemType(ItemTypes::Other);
    long long total = 0;
    for (const InventoryItemPtr& item : items)
        if (item) total += std::max(0, item->Count);
    // The sum is kept in a wider type and capped so that it fits an int.
    int loss = ResourceLossOf(static_cast<int>(std::min<long long>(total, 1 << 30)));
    engine::Random& random = engine::Random::Current();
    // Each draw picks a stack, not an item, so a stack of 1 is as likely as one of 100.
    for (; loss > 0 && !items.empty(); --loss) {
        const InventoryItemPtr& item =
            items[static_cast<size_t>(random.Range(0, static_cast<int>(items.size())))];
        if (item && item->Count > 0) inventory->RemoveUniqueItemFromInventory(*item, 1, true);
    }
}

void CenterTowerBuilding::Collapsed() {
    TowerBuilding::Collapsed();
    if (EnemyWavesManager* waves = EnemyWavesManager::Instance(); waves && waves->IsInWave())
        waves->OnCenterTowerCollapsed();
}

}  // namespace game
