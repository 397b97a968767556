/*
 * Keeps the picked upgrade options, chooses which ones to offer next and applies the picks through
 * the effect components under the player. Initialize collects those components, Load turns the
 * saved ids back into option pointers, and the refreshes that follow apply them. A pick lasts from
 * StartNewUpgradeSelectingSequence to AOptionConfirmed: the first stops the player and shows the
 * close-up, the second undoes both, records the option and saves. The _isSelecting flag spans that
 * time and blocks a second start.
 */
#include "game/player_upgrades/PlayerUpgradesManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/Preferences.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/camera/VirtualCamera.h"
#include "engine/world/render/ParticleSystem.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player_upgrades/PlayerItemUpgrade.h"
#include "game/player_upgrades/PlayerStatUpgrade.h"
#include "game/player_upgrades/PlayerUpgradeOptionSelectUI.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerUpgradesManager)

void PlayerUpgradesManager::Reflect(engine::TypeBuilder& t) {
    t.Field("upgradeOptionDatas", &PlayerUpgradesManager::upgradeOptionDatas)
        .Field("virtualCamera", &PlayerUpgradesManager::virtualCamera)
        .Field("previewAnimationStateNamesByCategories",
               &PlayerUpgradesManager::previewAnimationStateNamesByCategories)
        .Field("previewObjectsByCategories", &PlayerUpgradesManager::previewObjectsByCategories)
        .Field("upgradeParticle", &PlayerUpgradesManager::upgradeParticle)
        .Field("unlockableFeatureDatas", &PlayerUpgradesManager::unlockableFeatureDatas)
        .Field("optionSelectUI", &PlayerUpgradesManager::optionSelectUI);
}

PlayerUpgradesManager* PlayerUpgradesManager::FindOn(const Player& player) {
    if (auto* manager = player.GetComponent<PlayerUpgradesManager>()) return manager;
    return player.GetGameObject().GetComponentInChildren<PlayerUpgradesManager>(true);
}

PlayerUpgradesManager* PlayerUpgradesManager::Current() {
    GameManager* gm = GameManager::Instance();
    Player* player = gm ? gm->Player.Get() : nullptr;
    if (!player) return nullptr;
    // The player's own reference wins; the search through its object and children is only the
    // fallback when that is unset.
    if (PlayerUpgradesManager* manager = player->playerUpgradesManager.Get()) return manager;
    return FindOn(*player);
}

PlayerUpgradesManager* PlayerUpgradesManager::Initialize(Player* player) {
    _player = player;
    // Emptying the lists first lets Initialize run again without listing a component twice.
    _itemUpgrades.clear();
    _statUpgrades.clear();
    // Without a player the search starts at the manager's own object.
    engine::GameObject& root = player ? player->GetGameObject() : GetGameObject();
    for (PlayerItemUpgrade* item : root.GetComponentsInChildren<PlayerItemUpgrade>(true))
        _itemUpgrades.emplace_back(item);
    for (PlayerStatUpgrade* stat : root.GetComponentsInChildren<PlayerStatUpgrade>(true))
        _statUpgrades.emplace_back(stat);
    // Load comes before the refreshes because it fills the pick list and hands this manager to the
    // components, so they are refreshed against the restored picks.
    Load();
    for (auto& stat : _statUpgrades)
        if (stat) stat->Refresh();
    // A weapon bought with picks is handed over again at every start, or a
    // relaunch would put the hero back to the starting weapon.
    for (auto& item : _itemUpgrades)
        if (item && item->Level() > 0) item->Refresh();
    return this;
}

void PlayerUpgradesManager::Load() {
    _selectedUpgradeOptionDatas.clear();
    engine::PreferencesStore& store = engine::Preferences::Current();
    const std::string text = store.GetString(SaveKey, "");
    SelectedUpgradesSave record;
    // False here means either no text or unreadable text; the branches below tell the two apart.
    const bool isRead = !text.empty() && engine::JsonRecord::Read(text, record, SaveKey);
    if (text.empty()) {
        // A first start locks every feature.
        for (UnlockableFeatureData* feature : unlockableFeatureDatas)
            if (feature) feature->SetAsLocked();
        // Storing a record with no ids makes later starts take the other branch, which refreshes
        // the features instead of locking them again.
        Save();
    } else {
        if (!isRead)
            engine::Log::Error(std::string(SaveKey) + ": not a record of picks; no picks loaded");
        // The saved order is kept, an id that matches no listed option is dropped, and a repeated
        // id counts once. With saved ids a, x, a and no option x, the result is just a, and the
        // next Save writes only that.
        for (const std::string& id : record.OptionIDs) {
            const auto it =
                std::find_if(upgradeOptionDatas.begin(), upgradeOptionDatas.end(),
                             [&](const PlayerUpgradeOptionData* o) { return o && o->ID == id; });
            if (it != upgradeOptionDatas.end() && !IsPicked(*it))
                _selectedUpgradeOptionDatas.push_back(*it);
        }
        for (UnlockableFeatureData* feature : unlockableFeatureDatas)
            if (feature) feature->Refresh();
    }
    // Both branches end here, so the components meet a manager whose picks and features are
    // already settled.
    for (auto& item : _itemUpgrades)
        if (item) item->Initialize(this);
    for (auto& stat : _statUpgrades)
        if (stat) stat->Initialize(this);
}

void PlayerUpgradesManager::Save() const {
    SelectedUpgradesSave record;
    // No null check is needed: Load and AOptionConfirmed are the places that add to this list, and
    // both refuse null.
    for (const PlayerUpgradeOptionData* option : _selectedUpgradeOptionDatas)
        record.OptionIDs.push_back(option->ID);
    engine::Preferences::Current().SetString(SaveKey, engine::JsonRecord::Write(record));
}

// Compares pointers, not ids, so the argument has to be the same object as the one in the list.
// Null counts as not picked.
bool PlayerUpgradesManager::IsPicked(const PlayerUpgradeOptionData* option) const {
    return option &&
           std::find(_selectedUpgradeOptionDatas.begin(), _selectedUpgradeOptionDatas.end(),
                     option) != _selectedUpgradeOptionDatas.end();
}

bool PlayerUpgradesManager::IsOfferable(const PlayerUpgradeOptionData& option) const {
    if (IsPicked(&option)) return false;
    return !(option.IsHaveUpgradeLevel && option.IsAtMaxLevel());
}

std::vector<PlayerUpgradeOptionData*> PlayerUpgradesManager::GetOptions(int count) const {
    std::vector<PlayerUpgradeOptionData*> offered;
    if (count <= 0) return offered;
    // List order decides, with no chance involved. With count 3 and options A1, A2, B1, C1 in
    // categories A, B and C, the offer is A1, B1, C1; once A1 is picked it becomes A2, B1, C1.
    // Fewer than count come back when the categories run short.
    for (PlayerUpgradeOptionData* option : upgradeOptionDatas) {
        if (static_cast<int>(offered.size()) >= count) break;
        if (!option || !IsOfferable(*option)) continue;
        const bool isCategoryTaken = std::any_of(
            offered.begin(), offered.end(),
            [&](const PlayerUpgradeOptionData* o) { return o->Category == option->Category; });
        if (!isCategoryTaken) offered.push_back(option);
    }
    return offered;
}

PlayerUpgradeOptionSelectUI* PlayerUpgradesManager::FindSelectUI() const {
    if (PlayerUpgradeOptionSelectUI* ui = optionSelectUI.Get()) return ui;
    return PlayerUpgradeOptionSelectUI::Find();
}

void PlayerUpgradesManager::StartNewUpgradeSelectingSequence() {
    if (_isSelecting) return;
    PlayerUpgradeOptionSelectUI* ui = FindSelectUI();
    // With nothing left to offer (or no screen), the player is never stopped.
    if (!ui || GetOptions(kOfferedOptionCount).empty()) return;
    // Set before the screen is initialized, because a refusal there calls AOptionConfirmed, which
    // clears the flag; set afterwards, it would stay true and block later picks.
    _isSelecting = true;
    SetCloseUpShown(true);
    if (Player* player = _player.Get()) player->SetIsCanMove(false);
    GetTransform().SetForward(engine::Vector3(0, 0, -1));
    // A screen that returns false ends the pick as a cancel, which gives the player movement back
    // and switches the close-up off.
    if (!ui->Initialize(this)) AOptionConfirmed(nullptr);
}

// Only previews: nothing is recorded or saved, so it can run again for each change of selection.
void PlayerUpgradesManager::AOptionSelected(PlayerUpgradeOptionData* upgradeOption) {
    if (!upgradeOption) return;
    PlayUpgradeParticle();
    const auto category = static_cast<size_t>(upgradeOption->Category);
    // A category with no state name keeps the current animation. A negative value would turn into
    // a huge size_t and fail this check too.
    if (category < previewAnimationStateNamesByCategories.size())
        CrossFadePreview(previewAnimationStateNamesByCategories[category], kPreviewTransition);
    ShowPreviewObject(static_cast<int>(category));
}

void PlayerUpgradesManager::AOptionConfirmed(PlayerUpgradeOptionData* upgradeOption) {
    _isSelecting = false;
    SetCloseUpShown(false);
    if (Player* player = _player.Get()) player->SetIsCanMove(true);
    // A cancel or an option already picked skips the effects, but the clean-up around this block
    // still runs.
    if (upgradeOption && !IsPicked(upgradeOption)) {
        // The feature is unlocked and the option listed before the refreshes, so the components
        // already find it among the picks.
        if (UnlockableFeatureData* feature = upgradeOption->FeatureData) feature->SetAsUnlocked();
        _selectedUpgradeOptionDatas.push_back(upgradeOption);
        for (auto& item : _itemUpgrades)
            if (item && item->IsOf(upgradeOption)) item->Refresh();
        for (auto& stat : _statUpgrades)
            if (stat && stat->OptionData() == upgradeOption) stat->Refresh();
        PlayUpgradeParticle();
    }
    // The reset state is the literal name "null", not an empty string, which CrossFadePreview
    // would ignore and so leave the preview running.
    CrossFadePreview(kPreviewResetState, kPreviewResetTransition);
    ShowPreviewObject(-1);
    Save();
}

void PlayerUpgradesManager::PlayUpgradeParticle() {
    if (engine::ParticleSystem* particle = upgradeParticle.Get()) particle->Play();
}

void PlayerUpgradesManager::SetCloseUpShown(bool isShown) {
    if (engine::VirtualCamera* shot = virtualCamera.Get()) shot->GetGameObject().SetActive(isShown);
}

void PlayerUpgradesManager::ShowPreviewObject(int category) {
    // One object at most stays on. Category 1 shows entry 1 and hides the others; -1, or an index
    // past the end, hides them all.
    for (size_t i = 0; i < previewObjectsByCategories.size(); ++i)
        if (engine::GameObject* preview = previewObjectsByCategories[i].Get())
            preview->SetActive(static_cast<int>(i) == category);
}

void PlayerUpgradesManager::CrossFadePreview(const std::string& state, float transition) {
    Player* player = _player.Get();
    if (!player || state.empty()) return;
    // Only an animator with a preview layer shows previews.
    auto* animator = player->GetGameObject().GetComponentInChildren<engine::Animator>(true);
    // Layers count from 0, so layer 2 exists only when there are at least three.
    if (animator && animator->LayerCount() > kPreviewLayer)
        animator->CrossFade(state, transition, kPreviewLayer);
}

}  // namespace game
