#include "game/building/Building.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/data/Preferences.h"
#include "engine/data/SaveGroup.h"
#include "engine/data/UnreadableValue.h"
#include "game/building/BuildingAppearance.h"
#include "game/building/BuildingOptionSelectUI.h"
#include "game/building/CollapsedBuilding.h"
#include "game/building/Constructable.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/Character.h"
#include "game/damageables/Damageable.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/inventory/InventoryItem.h"
#include "game/managers/GameManager.h"
#include "game/npc/GlobalNPCManager.h"
#include "game/player/WeaponsAttackManager.h"

namespace game {

ENGINE_REGISTER_TYPE(Building)

namespace {
engine::PreferencesStore& Store() {
    return engine::Preferences::Current();
}
}  // namespace

void Building::Reflect(engine::TypeBuilder& t) {
    t.Field("id", &Building::id)
        .Field("levelGroups", &Building::levelGroups)
        .Field("optionSelectingVirtualCamera", &Building::optionSelectingVirtualCamera)
        .Field("collapsedBuildingPrefab", &Building::collapsedBuildingPrefab)
        .Field("damageable", &Building::damageable)
        .Field("collapseAtStart", &Building::collapseAtStart);
}

// --- Saved values ----------------------------------------------------------

int Building::SavedLevel() const {
    const std::string key = id + kLevelKeySuffix;
    const int level = Store().GetInt(key, 0);
    if (level < 0) {
        engine::Log::Error("Saved \"" + key + "\" holds the level " + std::to_string(level) +
                           ", below 0; the building starts unbuilt");
        return 0;
    }
    return level;
}

void Building::SetSavedLevel(int level) {
    if (_isLevelHeldBack) return;  // reported when the level was read
    Store().SetInt(id + kLevelKeySuffix, level);
}

bool Building::IsSavedLevelHasKey() const {
    return Store().HasKey(id + kLevelKeySuffix);
}

bool Building::IsCollapsedSave() const {
    return Store().GetInt(id + kCollapsedKeySuffix, 0) == 1;
}

void Building::SetIsCollapsedSave(bool isCollapsed) {
    Store().SetInt(id + kCollapsedKeySuffix, isCollapsed ? 1 : 0);
}

int Building::CollapsingCount() const {
    return std::max(0, Store().GetInt(id + kCollapsingCountKeySuffix, 0));
}

void Building::SetCollapsingCount(int count) {
    Store().SetInt(id + kCollapsingCountKeySuffix, count);
}

BuildingLevelGroup* Building::LevelGroup() {
    if (_level < 0 || static_cast<size_t>(_level) >= levelGroups.size()) return nullptr;
    return &levelGroups[_level];
}

// --- Set-up ----------------------------------------------------------------

void Building::Initialize(const std::string& newId) {
    if (_isInitialized) return;
    _isInitialized = true;
    if (!newId.empty()) id = newId;
    _constructable = GetComponent<Constructable>();
    LoadLevel();

    // The groups are named before the constructions replay, so a refresh
    // during the replay already finds each level's saved option.
    for (size_t i = 0; i < levelGroups.size(); ++i) {
        BuildingLevelGroup& group = levelGroups[i];
        group.SetID(id + "_" + std::to_string(i));
        if (engine::GameObject* parent = group.parent.Get())
            group.SetFullScale(parent->GetTransform().LocalScale());
    }

    if (Constructable* constructable = _constructable.Get()) {
        SubscribeWhileAlive(constructable->OnAConstructionCompleted,
                            [this](bool isJustNow) { LevelUpped(isJustNow); });
        constructable->Initialize(id);
        RaiseToPaidConstructions();
    }

    if (Damageable* health = damageable.Get()) {
        SubscribeWhileAlive(health->OnGotHit, [this](float damage) { OnDamageableGotHit(damage); });
        health->SetEnabled(false);  // until Refresh knows whether it is built
    }
}

int Building::MaxLevel() const {
    const int groups = static_cast<int>(levelGroups.size()) - 1;
    const Constructable* constructable = _constructable.Get();
    const int constructions =
        constructable ? static_cast<int>(constructable->Constructions().size()) : 0;
    return std::max({groups, constructions, 0});
}

void Building::LoadLevel() {
    const std::string key = id + kLevelKeySuffix;
    const std::optional<engine::PreferenceValue> stored = Store().Get(key);
    const bool isWrongKind = stored && !std::holds_alternative<int32_t>(*stored);
    const int saved =
        engine::UnreadableValue::ReadInt(key, 0,
                                         "the building starts unbuilt and is raised to the "
                                         "constructions found paid",
                                         &_isLevelHeldBack);
    _level = std::clamp(saved, 0, MaxLevel());
    if (isWrongKind) {
        SetSavedLevel(_level);  // after its copy; nothing when the copy failed
        return;
    }
    if (_level == saved) return;
    engine::Log::Error("Saved \"" + key + "\" holds the level " + std::to_string(saved) +
                       ", outside its levels 0.." + std::to_string(MaxLevel()) +
                       "; it is saved as " + std::to_string(_level));
    SetSavedLevel(_level);
}

void Building::RaiseToPaidConstructions() {
    // A construction for the current level that replays as paid stands for a level
    // whose saving was cut short: the building takes it now, or it could never rise.
    const auto& constructions = _constructable->Constructions();
    int level = _level;
    while (level >= 0 && static_cast<size_t>(level) < constructions.size() &&
           constructions[level] && constructions[level]->IsCompleted())
        ++level;
    if (level == _level) return;
    engine::Log::Warning("Building '" + GetGameObject().Name() + "' (" + id +
                         ") was saved at level " + std::to_string(_level) +
                         " with its constructions paid up to level " + std::to_string(level) +
                         "; it stands at level " + std::to_string(level));
    _level = level;
    SetSavedLevel(_level);
}

void Building::Start() {
    // A building outside a level's list was never given an id: it keeps its
    // configured one.
    if (!_isInitialized) Initialize(std::string());
    if (id.empty())
        engine::Log::Warning("Building '" + GetGameObject().Name() +
                             "' has no id; its level is saved under the bare key \"" +
                             kLevelKeySuffix + "\"");

    Refresh(false);
    if (LevelController* level = LevelController::Current()) level->ABuildingAppeared(*this);
    if (IsCollapsedSave())
        if (Damageable* health = damageable.Get()) {
            _isRestoringCollapse = true;
            health->KillForcefully();
            _isRestoringCollapse = false;
        }
    if (!IsSavedLevelHasKey()) {
        // The key and the default levels it stands for commit together: a kill in
        // between would leave the key, so the defaults would never be given.
        engine::SaveGroup group;
        SetSavedLevel(0);
        if (Constructable* constructable = _constructable.Get()) constructable->SetToDefaultLevel();
    }
    if (!_isCollapsed && collapseAtStart)
        if (Damageable* health = damageable.Get()) health->KillForcefully();
    ManualStart();
}

void Building::OnDestroy() {
    // Only while the game manager still exists: at scene end the registry goes too.
    if (!GameManager::Instance()) return;
    if (LevelController* level = LevelController::Current()) level->ABuildingDisappeared(*this);
}

// --- Overridable -----------------------------------------------------------

void Building::OnDamageableGotHit(float) {
    Damageable* health = damageable.Get();
    if (health && health->CurrentHealth() <= 0) Collapsed();
}

void Building::Collapsed() {
    if (_isCollapsed) return;
    _isCollapsed = true;
    // A restored collapse keeps its count, so the ruin's keys stay the same
    // from launch to launch.
    const bool isLive = !_isRestoringCollapse;
    if (isLive) {
        engine::SaveGroup group;  // the collapse with its count
        SetIsCollapsedSave(true);
        SetCollapsingCount(SaturatingAdd(CollapsingCount(), 1));
    }
    PlaceRuin();
    GetGameObject().SetActive(false);
    if (isLive) TellWavesABuildingCollapsed();
}

void Building::TellWavesABuildingCollapsed() {
    if (EnemyWavesManager* waves = EnemyWavesManager::Instance()) waves->ABuildingCollapsed(*this);
}

void Building::PlaceRuin() {
    CollapsedBuilding* prefab = collapsedBuildingPrefab.Get();
    if (!prefab) return;
    prefab->GetGameObject().SetActive(false);

    // The ruin must not stay under the building, which is about to turn off.
    LevelController* level = LevelController::Current();
    engine::Transform* home = level ? &level->GetTransform() : GetTransform().Parent();
    if (CollapsedBuilding* ruin = FindOrCopyRuin(home)) ruin->Initialize(*this);
}

CollapsedBuilding* Building::FindOrCopyRuin(engine::Transform* home) {
    for (CollapsedBuilding* candidate :
         GetGameObject().GetComponentsInChildren<CollapsedBuilding>(true)) {
        // A ruin that was repaired in this run waits hidden under the building:
        // its repair is spent, so the next collapse shows a fresh copy of it.
        if (candidate == this || candidate->IsRepairSpent()) continue;
        candidate->GetTransform().SetParent(home, true);
        return candidate;
    }
    // Turned as the building was, so the repair's patch lies where the
    // building's own payments did, in front of it.
    engine::GameObject* copy = engine::Runtime::Current().Instantiate(
        collapsedBuildingPrefab->GetGameObject(), GetTransform().Position(),
        GetTransform().Rotation(), home);
    CollapsedBuilding* ruin = copy ? copy->GetComponent<CollapsedBuilding>() : nullptr;
    if (ruin) ruin->MarkAsCopy();
    return ruin;
}

void Building::Repaired() {
    _isCollapsed = false;
    SetIsCollapsedSave(false);
    GetGameObject().SetActive(true);
    if (Damageable* health = damageable.Get()) health->Revive();
    if (BuildingLevelGroup* group = LevelGroup()) group->PlayParticleEffect();
    AskVillagersToCheckHousing();
}

void Building::AskVillagersToCheckHousing() {
    if (GlobalNPCManager* npcs = GlobalNPCManager::Instance()) npcs->CheckHousingForVillagers(true);
}

void Building::ManualStart() {
    RefreshStats();
}

void Building::LevelUpped(bool isJustNow) {
    // A replayed completion stands for a level already loaded from the save.
    if (isJustNow) {
        _level = std::min(SaturatingAdd(_level, 1), MaxLevel());
        SetSavedLevel(_level);
    }
    Refresh(isJustNow);
}

void Building::Refresh(bool isLevelUppedJustNow) {
    // An unbuilt building cannot be attacked.
    if (Damageable* health = damageable.Get()) health->SetEnabled(_level > 0);
    ShowLevelGroup(isLevelUppedJustNow);
    ShowCurrentConstruction();
    AskForOptionWhenWaiting();
}

void Building::AskForOptionWhenWaiting() {
    // Also at load: a run stopped between the level-up and the choice would
    // otherwise leave the level with no look at all.
    BuildingLevelGroup* group = LevelGroup();
    if (!group || _level <= 0 || !group->IsWaitingForOption()) return;
    BuildingOptionSelectUI* ui = BuildingOptionSelectUI::Find();
    if (!ui) {
        engine::Log::Error("Building '" + GetGameObject().Name() + "' (" + id +
                           ") waits for an option choice and there is no option screen");
        return;
    }
    if (engine::VirtualCamera* shot = optionSelectingVirtualCamera.Get())
        shot->GetGameObject().SetActive(true);
    ui->Initialize(*this);
}

void Building::ShowLevelGroup(bool isLevelUppedJustNow) {
    for (const BuildingLevelGroup& group : levelGroups)
        if (engine::GameObject* parent = group.parent.Get()) parent->SetActive(false);
    BuildingLevelGroup* group = LevelGroup();
    if (!group) {
        if (_reportedMissingGroupLevel != _level) {
            _reportedMissingGroupLevel = _level;
            const std::string who = "Building '" + GetGameObject().Name() + "' (" + id + ")";
            if (levelGroups.empty()) {
                engine::Log::Warning(who + " has no level groups; nothing of it is shown");
            } else {
                engine::Log::Error(who + " has no level group for level " + std::to_string(_level) +
                                   "; nothing of it is shown at this level");
            }
        }
        return;
    }
    engine::GameObject* parent = group->parent.Get();
    if (!parent) return;
    parent->SetActive(true);
    group->RestoreSelectedOption();
    if (isLevelUppedJustNow)
        BuildingAppearance::GrowIn(*parent, group->FullScale(), kLevelUpGrowSeconds, 0);
}

void Building::ShowCurrentConstruction() {
    Constructable* constructable = _constructable.Get();
    if (!constructable) return;
    const auto& constructions = constructable->Constructions();
    for (const auto& construction : constructions)
        if (construction) construction->GetGameObject().SetActive(false);
    // A building at its top level shows none.
    if (_level >= 0 && static_cast<size_t>(_level) < constructions.size())
        if (Construction* current = constructions[_level].Get())
            current->GetGameObject().SetActive(true);
}

void Building::RefreshStats() {
    LevelController* level = LevelController::Current();
    const float health = level ? level->BuildingsStatMultiplierForHealth() : 1;
    const float damagePower = level ? level->BuildingsStatMultiplierForDamagePower() : 1;
    // A damageable that has not woken yet has no default to scale.
    if (Damageable* building = damageable.Get(); building && building->DefaultMaxHealth() > 0)
        building->SetMaxHealth(building->DefaultMaxHealth() * health);
    if (Character* character = GetComponent<Character>())
        character->SetDamagePower(character->BaseDamagePower() * damagePower);
    RefreshAttackSpeed();
}

void Building::RefreshAttackSpeed() {
    LevelController* level = LevelController::Current();
    ApplyAttackSpeedMultiplier(level ? level->BuildingsStatMultiplierForAttackSpeed() : 1);
}

void Building::ApplyAttackSpeedMultiplier(float multiplier) {
    if (auto* manager = GetGameObject().GetComponentInChildren<WeaponsAttackManager>(true))
        manager->SetAttackSpeed(manager->BaseAttackSpeed() * multiplier *
                                LevelAttackSpeedMultiplier());
}

// --- Other operations ------------------------------------------------------

void Building::ResetSave() {
    engine::SaveGroup group;
    SetSavedLevel(0);
    if (Constructable* constructable = _constructable.Get()) constructable->ResetSave();
}

void Building::BuildingOptionConfirmed() {
    if (engine::VirtualCamera* shot = optionSelectingVirtualCamera.Get())
        shot->GetGameObject().SetActive(false);
    Refresh(true);
}

void Building::ABuildingOptionSelected(const BuildingOption& option) {
    BuildingLevelGroup* group = LevelGroup();
    if (!group) {
        engine::Log::Error("Building '" + GetGameObject().Name() + "' (" + id +
                           ") has no level group for its level; the option is not kept");
        return;
    }
    group->SelectOption(option);
}

}  // namespace game
