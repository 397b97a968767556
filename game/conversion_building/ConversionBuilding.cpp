/*
 * Runs a building that trades a set of held inputs for thrown outputs over time. _droppedItems
 * counts what is held and _spendRequirements, shared with the spend area, what is still owed;
 * payments, pulls and finished conversions change both. ManualStart restores the two from the
 * saved record, then Update pulls, starts, times and finishes conversions, and ApplyConversion
 * uses up the inputs and throws the outputs. The two lists must agree for each input, held plus
 * owed making the recipe's count, or the player pays too much or too little. Entering and leaving
 * the trigger switches the duration in force.
 */
#include "game/conversion_building/ConversionBuilding.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Preferences.h"
#include "engine/data/SaveGroup.h"
#include "engine/world/navigation/Navigation.h"
#include "game/building/ProductThrow.h"
#include "game/collectables/Collectable.h"
#include "game/conversion_building/ConversionItemRequirementUIElement.h"
#include "game/conversion_building/ConversionItemResultUIElement.h"
#include "game/extensions/NavmeshExtensions.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemData.h"
#include "game/unlockable_areas/SpendArea.h"

namespace game {

ENGINE_REGISTER_TYPE(ConversionBuilding)

namespace {
// Joined to ID() to name the spend area's saved record. RestoreDroppedItems and ResetSpendArea
// must use the same name, and changing it would leave records already saved unread.
constexpr const char* kSpendAreaIdSuffix = "DroppedItems";
constexpr float kThrowSearchRadius = 10;
}  // namespace

void ConversionBuilding::Reflect(engine::TypeBuilder& t) {
    WorkerBuilding::Reflect(t);
    t.Field("levelPropertiesList", &ConversionBuilding::levelPropertiesList)
        .Field("conversionGroup", &ConversionBuilding::conversionGroup)
        .Field("isNeedsToVillagerToIdle", &ConversionBuilding::isNeedsToVillagerToIdle)
        .Field("itemRequirements", &ConversionBuilding::itemRequirements)
        .Field("resultItemData", &ConversionBuilding::resultItemData)
        .Field("resultItemCount", &ConversionBuilding::resultItemCount)
        .Field("manualConversionDuration", &ConversionBuilding::manualConversionDuration)
        .Field("idleConversionDuration", &ConversionBuilding::idleConversionDuration)
        .Field("idleConversionDurationDivisionsByVillagerCount",
               &ConversionBuilding::idleConversionDurationDivisionsByVillagerCount)
        .Field("spendArea", &ConversionBuilding::spendArea)
        .Field("isGetsItemsAutomatically", &ConversionBuilding::isGetsItemsAutomatically)
        .Field("requirementUIElements", &ConversionBuilding::requirementUIElements)
        .Field("resultUIElement", &ConversionBuilding::resultUIElement);
}

// --- Values ------------------------------------------------------------------

float ConversionBuilding::IdleConversionDuration() const {
    const auto& divisors = idleConversionDurationDivisionsByVillagerCount;
    if (divisors.empty()) return idleConversionDuration;
    // The villager count is the index, held at the last entry. With 40 seconds and divisors 1, 2,
    // 4, no villager gives 40, one gives 20, and two or more give 10.
    const size_t k = std::min(Villagers().size(), divisors.size() - 1);
    // A divisor of 0 or less would stop or reverse time: the plain duration stands.
    return divisors[k] > 0 ? idleConversionDuration / divisors[k] : idleConversionDuration;
}

float ConversionBuilding::ConversionDuration() const {
    return _isInManualMode ? manualConversionDuration : IdleConversionDuration();
}

bool ConversionBuilding::IsIdleBlocked() const {
    return !_isInManualMode && isNeedsToVillagerToIdle && Villagers().empty();
}

int ConversionBuilding::GetRequirementsItemLimit(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= itemRequirements.List.size()) return 0;
    return itemRequirements.List[i].Count;
}

bool ConversionBuilding::IsReachedLimit() const {
    // An empty recipe passes this test and the loop below, so it counts as full.
    // IsHaveEnoughDroppedItemToProduce excludes that case, or a building with no inputs would
    // produce for nothing.
    if (_droppedItems.List.size() < itemRequirements.List.size()) return false;
    for (size_t i = 0; i < itemRequirements.List.size(); ++i)
        if (_droppedItems.List[i].Count < itemRequirements.List[i].Count) return false;
    return true;
}

bool ConversionBuilding::IsHaveEnoughDroppedItemToProduce() const {
    return !itemRequirements.List.empty() && IsReachedLimit();
}

int ConversionBuilding::ThrownProductsCount() const {
    return engine::Preferences::Current().GetInt(ThrownProductsKey(), 0);
}

// --- Set-up ------------------------------------------------------------------

void ConversionBuilding::ManualStart() {
    VillagerAssignBuilding::ManualStart();
    _passedTimeInConversion = 0;
    // The flag keeps a second ManualStart from subscribing again, which would run each handler
    // twice per event.
    if (SpendArea* area = spendArea.Get(); area && !_isSubscribed) {
        _isSubscribed = true;
        SubscribeWhileAlive(area->OnItemSpent, [this] { OnItemSpent(); });
        SubscribeWhileAlive(area->OnCompleted,
                            [this](bool rightNow) { OnSpendCompleted(rightNow); });
    }
    // The order matters: the recipe sets which entries _droppedItems gets, the restore fills in
    // their counts, and the UI is then bound to those entries.
    ApplyLevelRecipe();
    RebuildDroppedItems();
    RestoreDroppedItems();
    InitializeUIElements();
    // The count already covers these outputs, so ThrowProducts is called without raising it. A
    // saved 3 throws three again and stays 3 until they are picked up; a saved 250 is logged and
    // set to 0.
    const int thrown = ThrownProductsCount();
    if (thrown < 0 || thrown > kMaxThrownProducts) {
        engine::Log::Error("Conversion building '" + GetGameObject().Name() + "' (" + ID() +
                           "): saved \"" + ThrownProductsKey() + "\" is " + std::to_string(thrown) +
                           ", outside 0.." + std::to_string(kMaxThrownProducts) +
                           "; no output is thrown for it");
        engine::Preferences::Current().SetInt(ThrownProductsKey(), 0);
    } else if (thrown > 0) {
        // Outputs that lay on the ground when the game stopped.
        ThrowProducts(thrown);
    }
}

void ConversionBuilding::RestoreDroppedItems() {
    SpendArea* area = spendArea.Get();
    if (!area) return;
    // The area's record holds what was still lacking when the game stopped,
    // so what the player paid or the building pulled is held again.
    _spendRequirements = std::make_shared<ItemRequirements>(itemRequirements);
    // The area shares this list, and the owed counts are read only after Initialize has put the
    // saved record into it.
    area->Initialize(ID() + kSpendAreaIdSuffix, _spendRequirements, false);
    for (size_t i = 0; i < _droppedItems.List.size(); ++i) {
        InventoryItem& held = _droppedItems.List[i];
        const int limit = GetRequirementsItemLimit(static_cast<int>(i));
        // A limit of 5 with 2 owed means 3 held. The clamp covers a record that does not fit the
        // recipe: 8 owed of 5 gives 0, not -3.
        held.Count = std::clamp(limit - _spendRequirements->OwedCount(held.DataID), 0, limit);
    }
    ShowSpendArea(!IsReachedLimit());
}

// Entry i must stay input i, because counts, limits and UI elements are matched by index. Clearing
// also drops the counts, so anything held has to be refunded first.
void ConversionBuilding::RebuildDroppedItems() {
    _droppedItems.List.clear();
    for (const InventoryItem& input : itemRequirements.List)
        _droppedItems.List.emplace_back(input.DataID, input.UniqueInventoryIndex, 0);
}

void ConversionBuilding::InitializeUIElements() {
    for (size_t i = 0; i < requirementUIElements.size() && i < _droppedItems.List.size(); ++i)
        if (ConversionItemRequirementUIElement* ui = requirementUIElements[i].Get())
            ui->Initialize(_droppedItems.List[i], 0, GetRequirementsItemLimit(static_cast<int>(i)));
    if (ConversionItemResultUIElement* ui = resultUIElement.Get()) {
        ui->Initialize(resultItemData, resultItemCount);
        ui->RefreshProgressBar(0);
    }
}

void ConversionBuilding::ApplyLevelRecipe() {
    if (levelPropertiesList.empty()) return;
    // Levels 0 and 1 both use the first entry and levels past the list the last: with three
    // entries, level 5 gives min(4, 2) = 2.
    const size_t k =
        std::min(static_cast<size_t>(std::max(Level() - 1, 0)), levelPropertiesList.size() - 1);
    const ConversionBuildingLevelProperties& recipe = levelPropertiesList[k];
    resultItemData = recipe.resultItemData;
    resultItemCount = recipe.resultItemCount;
    itemRequirements.List.clear();
    for (const InventoryItem& input : recipe.itemRequirements.List)
        itemRequirements.List.emplace_back(input.DataID, input.UniqueInventoryIndex, input.Count);
}

void ConversionBuilding::RefreshByLevelProperties() {
    if (levelPropertiesList.empty()) return;
    // What the old recipe held goes back to the player with the spend area's
    // reset, in one save step.
    engine::SaveGroup group;
    // The refund must come before RebuildDroppedItems clears the counts, and the area's reset
    // after it, since ResetSpendArea subtracts what is held. The running conversion is dropped
    // because its inputs have gone back.
    RefundDroppedItems();
    ApplyLevelRecipe();
    _isInConversion = false;
    _passedTimeInConversion = 0;
    RebuildDroppedItems();
    InitializeUIElements();
    ResetSpendArea();
    ShowSpendArea(true);
}

void ConversionBuilding::RefundDroppedItems() {
    InventoryManager* inventory = InventoryManager::Instance();
    for (InventoryItem& held : _droppedItems.List) {
        if (held.Count <= 0) continue;
        ItemData* data = inventory ? inventory->GetItemDataByID(held.DataID) : nullptr;
        if (!data) {
            engine::Log::Error("Conversion building '" + GetGameObject().Name() + "' (" + ID() +
                               ") cannot give back " + std::to_string(held.Count) + " " +
                               held.DataID + ": no such item in the inventory's list");
            continue;
        }
        inventory->AddItemToInventory(*data, held.Count, true);
        held.Count = 0;
    }
}

void ConversionBuilding::ResetSpendArea() {
    SpendArea* area = spendArea.Get();
    if (!area) return;
    // The area asks for exactly what the building still lacks, so paying and
    // pulling always agree on what is held.
    _spendRequirements = std::make_shared<ItemRequirements>();
    // An input that needs 5 with 2 held is asked for as 3; one already full gets no entry, so a
    // full set makes an empty list.
    for (size_t i = 0; i < itemRequirements.List.size(); ++i) {
        const InventoryItem& input = itemRequirements.List[i];
        const int held = i < _droppedItems.List.size() ? _droppedItems.List[i].Count : 0;
        if (input.Count - held > 0)
            _spendRequirements->List.emplace_back(input.DataID, input.UniqueInventoryIndex,
                                                  input.Count - held);
    }
    area->Initialize(ID() + kSpendAreaIdSuffix, _spendRequirements, true);
}

void ConversionBuilding::ShowSpendArea(bool isShown) {
    if (SpendArea* area = spendArea.Get()) area->GetGameObject().SetActive(isShown);
}

void ConversionBuilding::RaiseCountChanged(InventoryItem& held) {
    held.OnCountChanged.Raise(held.Count);
}

void ConversionBuilding::Refresh(bool isLevelUppedJustNow) {
    VillagerAssignBuilding::Refresh(isLevelUppedJustNow);
    if (engine::GameObject* group = conversionGroup.Get()) group->SetActive(Level() >= 1);
    // Only a level-up swaps the recipe. On other refreshes this would refund the held items and
    // drop the conversion; at start-up ManualStart applies the recipe itself.
    if (isLevelUppedJustNow) RefreshByLevelProperties();
}

// --- Paying and pulling --------------------------------------------------------

void ConversionBuilding::OnItemSpent() {
    const ItemRequirements* owed = _spendRequirements.get();
    for (size_t i = 0; i < _droppedItems.List.size() && i < itemRequirements.List.size(); ++i) {
        InventoryItem& held = _droppedItems.List[i];
        // Derived from what is owed rather than counted up, so the result is the same however many
        // units one event covers: 5 needed and 2 owed gives 3 held.
        held.Count = itemRequirements.List[i].Count - (owed ? owed->OwedCount(held.DataID) : 0);
        RaiseCountChanged(held);
    }
}

void ConversionBuilding::OnSpendCompleted(bool rightNow) {
    if (!rightNow) return;
    for (size_t i = 0; i < _droppedItems.List.size() && i < itemRequirements.List.size(); ++i) {
        _droppedItems.List[i].Count = itemRequirements.List[i].Count;
        RaiseCountChanged(_droppedItems.List[i]);
    }
    if (!_isInConversion) StartNewConversion();
    ShowSpendArea(!IsReachedLimit());
    ResetSpendArea();
}

void ConversionBuilding::PullItemsFromInventory() {
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory) return;
    // Each call moves at most one unit per input, so an input needing 8 takes at least eight
    // calls, kAutomaticPullSeconds or more apart. The completion check waits until the loop and
    // the save group are done, because OnSpendCompleted replaces _spendRequirements.
    bool isPulled = false;
    {
        engine::SaveGroup group;  // the inventory's loss with the area's owed list
        for (size_t i = 0; i < _droppedItems.List.size() && i < itemRequirements.List.size(); ++i) {
            InventoryItem& held = _droppedItems.List[i];
            if (held.Count >= GetRequirementsItemLimit(static_cast<int>(i))) continue;
            if (!inventory->IsHaveEnoughItemCountByDataID(held.DataID, 1)) continue;
            inventory->RemoveItemFromInventoryByDataID(held.DataID, 1);
            ++held.Count;
            RaiseCountChanged(held);
            // The area no longer asks for the unit pulled, so the next unit
            // paid there does not count it away again.
            if (_spendRequirements)
                if (InventoryItem* entry = _spendRequirements->FindFirstByDataID(held.DataID))
                    _spendRequirements->DecreaseTargetRequirementCount(*entry, 1);
            isPulled = true;
        }
        if (isPulled)
            if (SpendArea* area = spendArea.Get(); area && area->IsBound()) area->Save();
    }
    // Pulls that fill the set finish the area as a payment would.
    if (isPulled && _spendRequirements && _spendRequirements->IsEmpty())
        if (SpendArea* area = spendArea.Get(); area && area->IsBound())
            area->CheckIfCompleted(true);
}

// --- Converting ------------------------------------------------------------------

void ConversionBuilding::StartNewConversion() {
    // Any failed condition leaves the building waiting with its inputs still held; Update asks
    // again while the set is full.
    if (!IsHaveEnoughDroppedItemToProduce() || Level() == 0 || IsIdleBlocked()) {
        _isInConversion = false;
        return;
    }
    ShowSpendArea(!IsReachedLimit());
    _passedTimeInConversion = 0;
    _isInConversion = true;
}

void ConversionBuilding::Update() {
    if (_droppedItems.List.empty()) {
        RebuildDroppedItems();
        return;
    }
    if (Level() < 1 || IsCollapsed()) return;
    if (isGetsItemsAutomatically && !_isInManualMode) {
        if (_automaticItemCheckDelayTimeLeft > 0) {
            _automaticItemCheckDelayTimeLeft -= engine::Time::DeltaTime();
        } else {
            PullItemsFromInventory();
            _automaticItemCheckDelayTimeLeft = kAutomaticPullSeconds;
            if (!_isInConversion) StartNewConversion();
        }
    }
    // A full set waiting for its conversion (a worker came, the player came
    // back) starts as soon as it may.
    if (!_isInConversion && IsHaveEnoughDroppedItemToProduce()) StartNewConversion();
    // Losing the last required villager pauses the run rather than ending it: _isInConversion and
    // the seconds stay, and time counts again once a villager or the player is back.
    if (!_isInConversion || IsIdleBlocked()) return;
    const float duration = ConversionDuration();
    ConversionItemResultUIElement* ui = resultUIElement.Get();
    // Time is added first and the finish is seen on a later update. Seconds past the duration are
    // not carried over, since a new conversion starts from 0.
    if (duration > _passedTimeInConversion) {
        _passedTimeInConversion += engine::Time::DeltaTime();
        if (ui && duration > 0) ui->RefreshProgressBar(_passedTimeInConversion / duration);
        return;
    }
    ApplyConversion();
    _isInConversion = false;
    StartNewConversion();
    if (ui) ui->RefreshProgressBar(0);
}

void ConversionBuilding::ApplyConversion() {
    // The inputs used up, the outputs owed until picked up and the spend
    // area's new record are saved together.
    engine::SaveGroup group;
    for (size_t i = 0; i < _droppedItems.List.size() && i < itemRequirements.List.size(); ++i) {
        InventoryItem& held = _droppedItems.List[i];
        held.Count = std::max(0, held.Count - itemRequirements.List[i].Count);
        RaiseCountChanged(held);
    }
    if (resultItemData && resultItemCount > 0) {
        // The count is raised before the throw because each pick-up lowers it by one. With 2 still
        // lying there and 3 produced it becomes 5.
        engine::Preferences::Current().SetInt(ThrownProductsKey(),
                                              ThrownProductsCount() + resultItemCount);
        ThrowProducts(resultItemCount);
    }
    ResetSpendArea();
    ShowSpendArea(!IsReachedLimit());
}

void ConversionBuilding::ThrowProducts(int count) {
    const engine::Transform& self = GetTransform();
    // This point behind the building is both the centre of the search and the landing place when
    // no walkable point is found.
    const engine::Vector3 behind = self.Position() - self.Forward();
    const std::string owner = "Conversion building '" + GetGameObject().Name() + "' (" + ID() + ")";
    for (int k = 0; k < count; ++k) {
        engine::Vector3 landing;
        if (!NavmeshExtensions::RandomPoint(behind, kThrowSearchRadius, landing, 0,
                                            engine::Navigation::kWalkableAreas))
            landing = behind;
        Collectable* product = ProductThrow::TakeFromPool(resultItemData, owner);
        // An output the pool does not supply stays in the saved count, so the next start tries to
        // throw it again.
        if (!product) continue;
        // Settled in the pick-up's save group, with the inventory's gain.
        product->SetPickUpClaim([key = ThrownProductsKey()] {
            // The lambda captures the key and not the building, so the claim can settle even after
            // the building is gone. The floor at 0 covers a count that was reset meanwhile.
            engine::PreferencesStore& store = engine::Preferences::Current();
            store.SetInt(key, std::max(0, store.GetInt(key, 0) - 1));
        });
        ProductThrow::Throw(*product, self.Position(), landing);
    }
}

// --- The player ------------------------------------------------------------------

void ConversionBuilding::PlayerEnter(Player& player) {
    // With 30 idle seconds done and a manual time of 2, the next update finishes the conversion.
    WorkerBuilding::PlayerEnter(player);
    // The seconds done stay: a long idle run may already exceed the manual time.
    _isInManualMode = true;
}

void ConversionBuilding::PlayerExit(Player& player) {
    WorkerBuilding::PlayerExit(player);
    // The share done stays: seconds of the manual run become idle seconds.
    const float before = ConversionDuration();
    // The old duration has to be read ahead of this line, because ConversionDuration depends on
    // the mode.
    _isInManualMode = false;
    // 1 of 2 manual seconds is half, so with an idle duration of 40 it becomes 20. A duration of 0
    // would divide by zero, so the seconds are then left as they are.
    if (before > 0)
        _passedTimeInConversion = _passedTimeInConversion / before * IdleConversionDuration();
}

}  // namespace game
