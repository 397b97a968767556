/*
 * Decides which weapon and armour model the player shows and passes their stats on to the player.
 * Awake collects the models and hides them; Initialize hands out the starting pieces once and then
 * wears what the slots have saved. All changes of gear go through ChangeWeapon and ChangeArmor,
 * which match an item's data to a model by pointer. The inventory sequence adds the camera, the
 * pose and the visible weapon while the screen is open.
 */
#include "game/equipment/PlayerEquipmentManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Preferences.h"
#include "engine/data/SaveGroup.h"
#include "engine/world/animation/Animator.h"
#include "game/drag_drop_ui/UIElementSlot.h"
#include "game/equipment/Armor.h"
#include "game/equipment/InventoryEquipmentSlot.h"
#include "game/equipment/Weapon.h"
#include "game/inventory/ArmorData.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/WeaponData.h"
#include "game/managers/DataManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/WeaponsAttackManager.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerEquipmentManager)

namespace {
// A weapon's optional third stat is its attack speed.
constexpr int kAttackSpeedStat = 2;
constexpr float kOpenCrossFade = 0.05f;
constexpr float kCloseCrossFade = 0.2f;
constexpr int kInventoryAnimatorLayer = 2;
}  // namespace

void PlayerEquipmentManager::Reflect(engine::TypeBuilder& t) {
    t.Field("virtualCamera", &PlayerEquipmentManager::virtualCamera)
        .Field("animationState", &PlayerEquipmentManager::animationState)
        .Field("nonArmorMeshObject", &PlayerEquipmentManager::nonArmorMeshObject)
        .Field("startingWeaponData", &PlayerEquipmentManager::startingWeaponData)
        .Field("startingArmorData", &PlayerEquipmentManager::startingArmorData);
}

bool PlayerEquipmentManager::IsGotStartingEquipment() {
    return DataManager::ReadBool(IsGotStartingEquipmentKey, 0);
}

void PlayerEquipmentManager::SetIsGotStartingEquipment(bool isGot) {
    DataManager::WriteBool(IsGotStartingEquipmentKey, isGot);
}

std::vector<InventoryEquipmentSlot*> PlayerEquipmentManager::AllEquipmentSlots() {
    std::vector<InventoryEquipmentSlot*> slots =
        engine::Runtime::Current().FindObjectsOfType<InventoryEquipmentSlot>(true);
    // The designers' numbers give the order, whatever the hierarchy says.
    std::stable_sort(slots.begin(), slots.end(),
                     [](const InventoryEquipmentSlot* a, const InventoryEquipmentSlot* b) {
                         // Slots numbered 3, 1, 2 come out as 1, 2, 3. Equal numbers keep the
                         // order in which they were found, because the sort is stable.
                         return a->equipmentSlotNo < b->equipmentSlotNo;
                     });
    return slots;
}

// Reads the saved ids and not the slots' live items, so it gives an answer even before the slots
// are initialized.
std::vector<std::string> PlayerEquipmentManager::EquippedUniqueIDs() {
    std::vector<std::string> ids;
    for (const InventoryEquipmentSlot* slot : AllEquipmentSlots())
        if (std::string id = slot->EquippedItemUniqueIDSave(); !id.empty())
            ids.push_back(std::move(id));
    return ids;
}

void PlayerEquipmentManager::Awake() {
    // Initialize, ChangeWeapon and ChangeArmor call this themselves in case they run first.
    // Without the guard the models would be listed twice and the worn ones hidden again.
    if (_isAwake) return;
    _isAwake = true;
    _player = GetComponent<Player>();
    if (!_player) _player = GetGameObject().GetComponentInParent<Player>();
    // Models are searched for under the whole player; without one, only under this object.
    engine::GameObject& root = _player ? _player->GetGameObject() : GetGameObject();
    for (Weapon* w : root.GetComponentsInChildren<Weapon>(true)) {
        _weapons.push_back(w);
        w->Disappear();
    }
    for (Armor* a : root.GetComponentsInChildren<Armor>(true)) {
        _armors.push_back(a);
        a->Disappear();
    }
    ShowBareBody();
}

PlayerEquipmentManager* PlayerEquipmentManager::Initialize() {
    Awake();
    if (!IsGotStartingEquipment()) {
        engine::SaveGroup group;
        // A starting piece that is not configured counts as given. Both pieces are tried even if
        // the first fails, and on a later start the one already given is found in the inventory
        // instead of being added again.
        const bool isWeaponGiven =
            !startingWeaponData || GiveStartingPiece(startingWeaponData, true);
        const bool isArmorGiven = !startingArmorData || GiveStartingPiece(startingArmorData, false);
        // Marked only once handed out: a screen not loaded yet gets it on a later start.
        if (isWeaponGiven && isArmorGiven) SetIsGotStartingEquipment(true);
        group.End();
    }
    // Runs on every Initialize, after any starting piece has been written to its slot's save, so
    // saved choices have the last word.
    WearSavedSlots();
    return this;
}

bool PlayerEquipmentManager::GiveStartingPiece(const ItemData* data, bool isWeapon) {
    const ItemTypes type = isWeapon ? ItemTypes::Weapon : ItemTypes::Armor;
    InventoryEquipmentSlot* target = nullptr;
    // The slots come sorted, so the piece goes to the lowest-numbered slot of its type.
    for (InventoryEquipmentSlot* slot : AllEquipmentSlots())
        if (slot->SlotType() == type) {
            target = slot;
            break;
        }
    InventoryManager* inventory = InventoryManager::Instance();
    if (!target || !inventory) {
        engine::Log::Warning(
            "PlayerEquipmentManager: no " + std::string(isWeapon ? "weapon" : "armour") +
            " slot or inventory for the starting '" + data->ID + "'; it is handed out later");
        return false;
    }
    InventoryItemPtr entry = inventory->GetTheFirstUniqueInventoryItemByDataID(data->ID);
    // A save from before the starting pieces were in the starting inventory.
    if (!entry) entry = inventory->AddItemToInventory(*data, 1, false);
    // The flag picks the cast, so it must agree with the real type of the data. The const is cast
    // away because the Change methods take plain pointers.
    if (isWeapon)
        ChangeWeapon(const_cast<WeaponData*>(static_cast<const WeaponData*>(data)));
    else
        ChangeArmor(const_cast<ArmorData*>(static_cast<const ArmorData*>(data)));
    target->SetEquippedItemUniqueIDSave(entry->UniqueID());
    return true;
}

void PlayerEquipmentManager::WearSavedSlots() {
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory) return;
    for (InventoryEquipmentSlot* slot : AllEquipmentSlots()) {
        const InventoryItemPtr entry =
            inventory->GetUniqueInventoryItem(slot->EquippedItemUniqueIDSave());
        ItemData* data = entry ? inventory->GetItemDataByID(entry->DataID) : nullptr;
        // A slot whose saved id has no entry or data is passed over, and what is worn stays. If
        // two slots hold the same type, the higher number is applied last and wins.
        if (!data) continue;
        if (slot->SlotType() == ItemTypes::Weapon && data->Type == ItemTypes::Weapon)
            ChangeWeapon(static_cast<WeaponData*>(data));
        else if (slot->SlotType() == ItemTypes::Armor && data->Type == ItemTypes::Armor)
            ChangeArmor(static_cast<ArmorData*>(data));
    }
}

// Does nothing without a player, an animator or the parameter itself, so callers need no checks.
void PlayerEquipmentManager::SetWeaponLevelParameter(int level) {
    PlayerAnimator* playerAnimator = _player ? _player->playerAnimator.Get() : nullptr;
    engine::Animator* animator = playerAnimator ? playerAnimator->GetAnimator() : nullptr;
    if (animator && animator->HasParameter(WeaponLevelParameter))
        animator->SetInteger(WeaponLevelParameter, level);
}

// Hides the current model before anything else. Null means bare hands: level parameter -1, damage
// power 0 and no weapon in the attack manager. Otherwise the first model with the same data
// becomes current and its damage and attack speed are passed on.
void PlayerEquipmentManager::ChangeWeapon(WeaponData* weaponData) {
    Awake();
    if (Weapon* current = _currentWeapon.Get()) current->Disappear();
    WeaponsAttackManager* attack = _player ? _player->GetWeaponsAttackManager() : nullptr;
    if (!weaponData) {
        SetWeaponLevelParameter(-1);
        if (_player) _player->SetDamagePower(0);
        _currentWeapon = nullptr;
        if (attack) attack->SetWeapon(nullptr);
        return;
    }
    Weapon* model = nullptr;
    for (const auto& ref : _weapons)
        if (Weapon* w = ref.Get(); w && w->GetWeaponData() == weaponData) {
            model = w;
            break;
        }
    if (!model) {
        engine::Log::Warning("PlayerEquipmentManager: no weapon model shows '" + weaponData->ID +
                             "'");
        return;
    }
    SetWeaponLevelParameter(weaponData->BaseStatLevel);
    _currentWeapon = model;
    if (_player) _player->SetDamagePower(weaponData->DamageValue(-1));
    if (attack) {
        attack->SetWeapon(model);
        // The speed stat sits at index 2, so the list needs at least three entries and that entry
        // must be set. A weapon with two stats gets the attack manager's base speed.
        const bool hasSpeed = static_cast<int>(weaponData->StatDatas.size()) > kAttackSpeedStat &&
                              weaponData->StatDatas[kAttackSpeedStat];
        attack->SetAttackSpeed(
            hasSpeed ? weaponData->StatDatas[kAttackSpeedStat]
                           ->Calculate(weaponData->BaseStatLevel, weaponData->UpgradeMaxLevel)
                           .AsFloat()
                     : attack->BaseAttackSpeed());
    }
    // Outside the inventory sequence this method leaves the new model hidden.
    if (_isInInventorySequence) model->Appear();
}

// Works like ChangeWeapon, except that the matching model is shown at once, whether or not the
// inventory is open. Taking armour off sets the maximum health to 1, not 0.
void PlayerEquipmentManager::ChangeArmor(ArmorData* armorData) {
    Awake();
    if (Armor* current = _currentArmour.Get()) current->Disappear();
    if (armorData) {
        for (const auto& ref : _armors)
            if (Armor* a = ref.Get(); a && a->GetArmorData() == armorData) {
                _currentArmour = a;
                if (_player) _player->SetMaxHealth(armorData->HealthValue(-1));
                a->Appear();
                break;
            }
        // The loop changes _currentArmour only on a match, so different data here, or no armour at
        // all, means that no model was found.
        if (!_currentArmour || _currentArmour->GetArmorData() != armorData)
            engine::Log::Warning("PlayerEquipmentManager: no armour model shows '" + armorData->ID +
                                 "'");
    } else {
        if (_player) _player->SetMaxHealth(1);
        _currentArmour = nullptr;
    }
    ShowBareBody();
}

void PlayerEquipmentManager::ShowBareBody() {
    // The bare body is the opposite of worn armour, so this must run after _currentArmour has been
    // settled.
    if (engine::GameObject* body = nonArmorMeshObject.Get()) body->SetActive(!_currentArmour);
}

void PlayerEquipmentManager::StartInventorySequence() {
    // Set first, so that a weapon changed while the screen is open is shown by ChangeWeapon.
    _isInInventorySequence = true;
    if (engine::GameObject* camera = virtualCamera.Get()) camera->SetActive(true);
    if (_player) {
        _player->SetIsCanMove(false);
        _player->GetTransform().SetForward({0, 0, -1});
        if (PlayerAnimator* pa = _player->playerAnimator.Get())
            if (engine::Animator* animator = pa->GetAnimator(); animator && !animationState.empty())
                animator->CrossFade(animationState, kOpenCrossFade, kInventoryAnimatorLayer);
    }
    if (Weapon* weapon = _currentWeapon.Get()) weapon->Appear();
}

// Undoes the opening steps: camera off, movement back, and the pose faded to the state named
// "null" on the same animator layer.
void PlayerEquipmentManager::EndInventorySequence() {
    _isInInventorySequence = false;
    if (engine::GameObject* camera = virtualCamera.Get()) camera->SetActive(false);
    if (!_player) return;
    _player->SetIsCanMove(true);
    if (PlayerAnimator* pa = _player->playerAnimator.Get())
        if (engine::Animator* animator = pa->GetAnimator(); animator && !animationState.empty())
            animator->CrossFade("null", kCloseCrossFade, kInventoryAnimatorLayer);
    // In attack mode the weapon stays in hand. Otherwise every model is hidden, not just the
    // current one.
    if (!_player->IsInAttackMode())
        for (const auto& ref : _weapons)
            if (Weapon* w = ref.Get()) w->Disappear();
}

// Swaps each worn piece for its lower-level version: one of the old is removed, one of the new is
// added, and the new one is worn. A piece with no lower version, or one of another type, is kept
// as it is. Weapon and armour are handled apart, so one can drop while the other stays.
void PlayerEquipmentManager::DecreaseEquipmentsLevel() {
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory) return;
    if (Weapon* w = _currentWeapon.Get())
        if (WeaponData* data = w->GetWeaponData();
            data && data->DecreasedLevelItemData &&
            data->DecreasedLevelItemData->Type == ItemTypes::Weapon) {
            inventory->RemoveItemFromInventoryByData(*data, 1);
            inventory->AddItemToInventory(*data->DecreasedLevelItemData, 1, true);
            ChangeWeapon(static_cast<WeaponData*>(data->DecreasedLevelItemData));
        }
    if (Armor* a = _currentArmour.Get())
        if (ArmorData* data = a->GetArmorData();
            data && data->DecreasedLevelItemData &&
            data->DecreasedLevelItemData->Type == ItemTypes::Armor) {
            inventory->RemoveItemFromInventoryByData(*data, 1);
            inventory->AddItemToInventory(*data->DecreasedLevelItemData, 1, true);
            ChangeArmor(static_cast<ArmorData*>(data->DecreasedLevelItemData));
        }
}

}  // namespace game
