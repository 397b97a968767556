/*
 * Produces units of one item on a timer and sends each to the stack, to the inventory or toward
 * the player. Update counts the cycle down and calls Produce, which picks the route; OnTriggerStay
 * later hands stacked products to a player who stands still, one at a time. The saved stack count
 * covers products on the pile and those flying to the collector, so it changes only when a product
 * is added, credited or cleared. ManualStart rebuilds the pile from that count, and Refresh and
 * the villager calls keep the cached duration and limit current.
 */
#include "game/building/AutoProductionBuilding.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Preferences.h"
#include "engine/data/SaveGroup.h"
#include "engine/world/physics/Collider.h"
#include "engine/world/tween/Tweens.h"
#include "game/building/ProductThrow.h"
#include "game/collectables/Collectable.h"
#include "game/collectables/PlayerCollectManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemData.h"
#include "game/npc/Villager.h"
#include "game/player/Player.h"
#include "game/conversion_building/ConversionItemResultUIElement.h"
#include "game/utility/incremental_value/IncrementalFloatData.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"

namespace game {

ENGINE_REGISTER_TYPE(AutoProductionBuilding)

namespace {
constexpr float kStackJumpHeight = 1;
constexpr float kStackJumpSeconds = 0.25f;

engine::PreferencesStore& Store() {
    return engine::Preferences::Current();
}
}  // namespace

void AutoProductionBuilding::Reflect(engine::TypeBuilder& t) {
    WorkerBuilding::Reflect(t);
    t.Field("resultItemData", &AutoProductionBuilding::resultItemData)
        .Field("unitProduceDurationData", &AutoProductionBuilding::unitProduceDurationData)
        .Field("produceDurationDivisionsByVillagerCount",
               &AutoProductionBuilding::produceDurationDivisionsByVillagerCount)
        .Field("unitProduceCount", &AutoProductionBuilding::unitProduceCount)
        .Field("maxStackedUnitCount", &AutoProductionBuilding::maxStackedUnitCount)
        .Field("stack", &AutoProductionBuilding::stack)
        .Field("stackPoints", &AutoProductionBuilding::stackPoints)
        .Field("isNeedsToVillagerToProduce", &AutoProductionBuilding::isNeedsToVillagerToProduce)
        .Field("resultUIElement", &AutoProductionBuilding::resultUIElement);
}

// --- Values ------------------------------------------------------------------

float AutoProductionBuilding::UnitProduceDuration() const {
    // The divisor is picked by the number of assigned villagers, and counts past the end of the
    // list use its last entry. With a duration of 10 and divisors 1, 1, 2, 4, two villagers give
    // 10 / 2 = 5 and nine give 10 / 4 = 2.5.
    const float duration =
        unitProduceDurationData ? unitProduceDurationData->CalculateFloat(Level(), 0) : 0;
    const auto& divisors = produceDurationDivisionsByVillagerCount;
    if (divisors.empty()) return duration;
    const size_t k = std::min(Villagers().size(), divisors.size() - 1);
    // A divisor of 0 or less would stop or reverse time: the plain duration stands.
    return divisors[k] > 0 ? duration / divisors[k] : duration;
}

// Missing data or a negative result gives 0; with a stack set, that limit keeps Update from
// producing at all.
int AutoProductionBuilding::MaxStackedUnitCount() const {
    return maxStackedUnitCount ? std::max(0, maxStackedUnitCount->CalculateInt(Level(), 0)) : 0;
}

int AutoProductionBuilding::StackedProductsCount() const {
    return std::max(0, Store().GetInt(ID() + kStackedCountKeySuffix, 0));
}

// Uses the cached maximum, so RestoreStack and Refresh must set it before the limit means
// anything. A maximum of 8 with 5 stack points gives 5.
int AutoProductionBuilding::StackLimit() const {
    return std::min(_maxStackedUnitCount, static_cast<int>(stackPoints.size()));
}

// Drops references to destroyed products before counting, so after this call the list holds live
// products only; HandOverTopProduct and the slot choice in PlaceOnStack depend on that.
int AutoProductionBuilding::LiveStackSize() {
    std::erase_if(_stackedProducts, [](const engine::Ref<Collectable>& c) { return !c; });
    return static_cast<int>(_stackedProducts.size());
}

// Products in flight are off the pile but not yet credited, so they still count: 3 on the pile and
// 1 in flight save 4.
void AutoProductionBuilding::SaveStackedCount() {
    Store().SetInt(ID() + kStackedCountKeySuffix, LiveStackSize() + _productsInFlight);
}

void AutoProductionBuilding::RefreshDuration() {
    // The villager list must be up to date before this is called. With 6 seconds left, a new
    // duration of 5 cuts the wait to 5; with 2 left, it stays 2.
    _unitProduceDuration = UnitProduceDuration();
    // More hands shorten the cycle under way too.
    _unitProduceTimeLeft = std::min(_unitProduceTimeLeft, _unitProduceDuration);
}

// --- Lifecycle -----------------------------------------------------------------

void AutoProductionBuilding::ManualStart() {
    VillagerAssignBuilding::ManualStart();
    // Runs after the base start and reads the count saved under this building's ID.
    RestoreStack();
    if (ConversionItemResultUIElement* ui = resultUIElement.Get()) {
        ui->Initialize(resultItemData, unitProduceCount);
        ui->GetGameObject().SetActive(Level() >= 1);
    }
}

void AutoProductionBuilding::RestoreStack() {
    const int saved = StackedProductsCount();
    if (saved == 0) return;
    if (!stack) {
        // A building no longer stacking still owes its pile.
        engine::SaveGroup group;
        // The grant and the zeroed count share one save group, so the pile is not granted again at
        // the next start.
        if (InventoryManager* inventory = InventoryManager::Instance(); inventory && resultItemData)
            inventory->AddItemToInventory(*resultItemData, saved, true);
        Store().SetInt(ID() + kStackedCountKeySuffix, 0);
        return;
    }
    // Presentation is for live changes: the pile reappears in place.
    _maxStackedUnitCount = MaxStackedUnitCount();
    // Each saved unit is either placed or counted as overflow. With 7 saved and a limit of 5, five
    // reappear and two go to the inventory, after which the saved count is 5.
    int overflow = 0;
    for (int k = 0; k < saved; ++k)
        if (LiveStackSize() >= StackLimit() || !PlaceOnStack(false)) ++overflow;
    if (overflow == 0) return;
    // What no longer fits on the pile (fewer points, a missing pool) goes to
    // the inventory in the same step as the corrected count.
    engine::SaveGroup group;
    if (InventoryManager* inventory = InventoryManager::Instance(); inventory && resultItemData)
        inventory->AddItemToInventory(*resultItemData, overflow, true);
    SaveStackedCount();
}

void AutoProductionBuilding::Refresh(bool isLevelUppedJustNow) {
    VillagerAssignBuilding::Refresh(isLevelUppedJustNow);
    // Unlike RefreshDuration, this leaves the time left of the cycle under way as it is; the new
    // duration applies from the next one.
    _unitProduceDuration = UnitProduceDuration();
    _maxStackedUnitCount = MaxStackedUnitCount();
    if (ConversionItemResultUIElement* ui = resultUIElement.Get())
        ui->GetGameObject().SetActive(Level() >= 1);
}

void AutoProductionBuilding::Collapsed() {
    VillagerAssignBuilding::Collapsed();
    ClearStack();
}

// Products go back through ProductThrow and are not credited. The count saved afterwards is what
// is still in flight, since those products keep their claims.
void AutoProductionBuilding::ClearStack() {
    for (const engine::Ref<Collectable>& product : _stackedProducts)
        if (Collectable* c = product.Get()) ProductThrow::Return(*c);
    _stackedProducts.clear();
    SaveStackedCount();
}

// --- Villagers and the player ------------------------------------------------

void AutoProductionBuilding::AssignAVillager(Villager& villager,
                                             bool setVillagerPositionInstantly) {
    // The base call comes first, so that the new duration is worked out from the villager list it
    // leaves.
    WorkerBuilding::AssignAVillager(villager, setVillagerPositionInstantly);
    RefreshDuration();
}

void AutoProductionBuilding::AVillagerStartedToWork(Villager& villager) {
    WorkerBuilding::AVillagerStartedToWork(villager);
    // A villager may report more than once; listing it once keeps a single entry per worker.
    // Update reads this list only to see whether anyone works, while the duration goes by the
    // assigned villagers.
    const bool isListed =
        std::any_of(_villagersThatStartedToWork.begin(), _villagersThatStartedToWork.end(),
                    [&villager](const engine::Ref<Villager>& v) { return v.Get() == &villager; });
    if (!isListed) _villagersThatStartedToWork.emplace_back(&villager);
}

void AutoProductionBuilding::UnAssignAVillager(Villager& villager) {
    WorkerBuilding::UnAssignAVillager(villager);
    std::erase_if(_villagersThatStartedToWork, [&villager](const engine::Ref<Villager>& v) {
        return !v || v.Get() == &villager;
    });
    RefreshDuration();
}

void AutoProductionBuilding::PlayerEnter(Player& player) {
    WorkerBuilding::PlayerEnter(player);
    // The flag sends products of a building without a stack to the player instead of the
    // inventory, and _player gives the throw its target.
    _isPlayerInArea = true;
    _player = &player;
}

void AutoProductionBuilding::PlayerExit(Player& player) {
    WorkerBuilding::PlayerExit(player);
    _isPlayerInArea = false;
    _player = nullptr;
}

void AutoProductionBuilding::OnTriggerStay(engine::Collider& other) {
    if (_stackedProducts.empty()) return;
    if (engine::Time::TimeSinceStart() - _lastCollectTime < kStackHandOverSeconds) return;
    Player* player = other.GetGameObject().GetComponent<Player>();
    if (!player || player->IsMoving()) return;
    // The first check is on the raw list, which may hold only destroyed products; this one prunes
    // it, so that the back entry taken next is live.
    if (LiveStackSize() == 0) return;
    HandOverTopProduct(*player);
    _lastCollectTime = engine::Time::TimeSinceStart();
}

// Needs a pile that LiveStackSize has just pruned and found not empty, because the back entry is
// used without a null check.
void AutoProductionBuilding::HandOverTopProduct(Player& player) {
    Collectable* product = _stackedProducts.back().Get();
    _stackedProducts.pop_back();
    PlayerCollectManager* collector = player.playerCollectManager.Get();
    if (!collector) {
        // No collector to fly to: the product is credited here, with the count.
        engine::SaveGroup group;
        if (InventoryManager* inventory = InventoryManager::Instance(); inventory && resultItemData)
            inventory->AddItemToInventory(*resultItemData, product->Value(), true);
        SaveStackedCount();
        ProductThrow::Return(*product);
        return;
    }
    // The saved count drops when the collector credits the product, in the
    // same save step as the inventory gain: a kill in between finds the
    // product still owed, never both or neither.
    ++_productsInFlight;
    // The key is copied into the claim because the building may be gone when the claim runs; the
    // stored count is then lowered directly. While the building lives, the count is rebuilt
    // instead: with 3 left on the pile and 1 in flight, it goes from 4 to 3.
    const std::string key = ID() + kStackedCountKeySuffix;
    engine::Ref<AutoProductionBuilding> self(this);
    product->SetPickUpClaim([self, key] {
        if (AutoProductionBuilding* building = self.Get()) {
            building->_productsInFlight = std::max(0, building->_productsInFlight - 1);
            building->SaveStackedCount();
            return;
        }
        Store().SetInt(key, std::max(0, Store().GetInt(key, 0) - 1));
    });
    // The claim and the in-flight count must be in place before this call, since crediting the
    // product relies on both.
    collector->Collect(*product);
}

// --- Production ----------------------------------------------------------------

void AutoProductionBuilding::Update() {
    if (Level() == 0 || IsCollapsed()) return;
    if (isNeedsToVillagerToProduce) {
        std::erase_if(_villagersThatStartedToWork,
                      [](const engine::Ref<Villager>& v) { return !v; });
        if (_villagersThatStartedToWork.empty()) return;
    }
    // Returning before the countdown freezes the timer while the pile is full; it resumes with the
    // time it had once there is room.
    if (stack && LiveStackSize() >= StackLimit()) return;
    ConversionItemResultUIElement* ui = resultUIElement.Get();
    if (_unitProduceTimeLeft > 0) {
        _unitProduceTimeLeft -= engine::Time::DeltaTime();
        // The duration check avoids a division by zero. With 0.5 seconds left of 2, the bar shows
        // 1 - 0.5 / 2 = 0.75.
        if (ui && _unitProduceDuration > 0)
            ui->RefreshProgressBar(1 - _unitProduceTimeLeft / _unitProduceDuration);
        if (_unitProduceTimeLeft > 0) return;
    }
    for (int k = 0; k < unitProduceCount; ++k) Produce(true);
    // The timer is set rather than added to, so time overshot in the last frame is not carried
    // into the next cycle.
    _unitProduceTimeLeft = _unitProduceDuration;
    if (ui) ui->RefreshProgressBar(0);
}

// With a stack, the product goes there whether or not the player is near. Without one, it is
// credited at once when the player is away and thrown to the player otherwise.
void AutoProductionBuilding::Produce(bool useTween) {
    if (!stack && !_isPlayerInArea) {
        if (InventoryManager* inventory = InventoryManager::Instance(); inventory && resultItemData)
            inventory->AddItemToInventory(*resultItemData, 1, true);
        return;
    }
    if (stack) {
        // A product that could not be placed leaves the saved count untouched.
        if (PlaceOnStack(useTween)) SaveStackedCount();
        return;
    }
    if (Collectable* product = TakeProduct()) FlyToPlayer(*product);
}

Collectable* AutoProductionBuilding::TakeProduct() {
    return ProductThrow::TakeFromPool(
        resultItemData, "Production building '" + GetGameObject().Name() + "' (" + ID() + ")");
}

bool AutoProductionBuilding::PlaceOnStack(bool useTween) {
    // The point is checked before a pooled object is taken, so none is stranded.
    const size_t slot = static_cast<size_t>(LiveStackSize());
    engine::Transform* point = slot < stackPoints.size() ? stackPoints[slot].Get() : nullptr;
    if (!point) {
        if (!_isStackPointFaultReported)
            engine::Log::Error("Production building '" + GetGameObject().Name() + "' (" + ID() +
                               ") has no stack point " + std::to_string(slot) +
                               "; the product is not stacked");
        // Reported once per building, since Update may try the same missing point again each
        // cycle.
        _isStackPointFaultReported = true;
        return false;
    }
    Collectable* product = TakeProduct();
    if (!product) return false;
    engine::Transform& t = product->GetTransform();
    t.SetRotation(point->Rotation());
    if (useTween) {
        t.SetPosition(GetTransform().Position());
        engine::Tweens::Jump(t, point->Position(), kStackJumpHeight, 1, kStackJumpSeconds);
    } else {
        t.SetPosition(point->Position());
    }
    // Listed at once, even while the jump still runs, so the next product of the same batch gets
    // the following point. Saving the count is left to the caller.
    _stackedProducts.emplace_back(product);
    return true;
}

void AutoProductionBuilding::FlyToPlayer(Collectable& product) {
    // If the player is already gone, the product is thrown to the building's own position.
    Player* player = _player.Get();
    const engine::Vector3 from = GetTransform().Position();
    ProductThrow::Throw(product, from, player ? player->GetTransform().Position() : from);
}

}  // namespace game
