#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/player_upgrades/PlayerUpgradeOptionData.h"
#include "game/player_upgrades/UnlockableFeatureData.h"

namespace engine {
class ParticleSystem;
class VirtualCamera;
}  // namespace engine

namespace game {

class Player;
class PlayerItemUpgrade;
class PlayerStatUpgrade;
class PlayerUpgradeOptionSelectUI;

// The saved picks: option ids in picking order.
struct SelectedUpgradesSave {
    std::vector<std::string> OptionIDs;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("OptionIDs", &SelectedUpgradesSave::OptionIDs);
    }
};

// The player's upgrades, on the player's object or below it: every option,
// the picked ones (saved under "SelectedUpgradesSaveJSON" in picking order)
// and the effect components under the player that turn options into stat
// bonuses, weapons and unlocked features. Bonuses are not saved: every start
// of the manager applies them again from the picks and the saved levels.
class PlayerUpgradesManager : public engine::Behaviour {
public:
    static constexpr const char* SaveKey = "SelectedUpgradesSaveJSON";
    static constexpr int kOfferedOptionCount = 3;
    static constexpr const char* kPreviewResetState = "null";
    static constexpr int kPreviewLayer = 2;
    static constexpr float kPreviewTransition = 0.05f;
    static constexpr float kPreviewResetTransition = 0.2f;

    std::vector<PlayerUpgradeOptionData*> upgradeOptionDatas;
    // The close-up used while picking.
    engine::Ref<engine::VirtualCamera> virtualCamera;
    // Per category: the animation state shown while one of its options is selected.
    std::vector<std::string> previewAnimationStateNamesByCategories;
    // Per category: an object shown on the player meanwhile (entries may be unset).
    std::vector<engine::Ref<engine::GameObject>> previewObjectsByCategories;
    engine::Ref<engine::ParticleSystem> upgradeParticle;
    std::vector<UnlockableFeatureData*> unlockableFeatureDatas;
    // The pick screen; when unset, the play screen's, else the one in the scene.
    engine::Ref<PlayerUpgradeOptionSelectUI> optionSelectUI;

    static void Reflect(engine::TypeBuilder& t);

    // The player's upgrades manager (on it or among its children), or null.
    static PlayerUpgradesManager* FindOn(const Player& player);
    // The upgrades of the game's player (GameManager::Player), or null; what
    // the wave screens call StartNewUpgradeSelectingSequence on after a won wave.
    static PlayerUpgradesManager* Current();

    // Called by the player when it starts: collects the effect components
    // under the player (inactive ones too), loads the picks and applies them.
    PlayerUpgradesManager* Initialize(Player* player);

    // Starts a pick (after a won wave, at a base banner). With no unpicked
    // option left nothing opens and the player is not stopped.
    void StartNewUpgradeSelectingSequence();
    // Up to count options: the first unpicked one of each category, the
    // categories in the order their first candidates stand in the list.
    std::vector<PlayerUpgradeOptionData*> GetOptions(int count) const;
    // Preview of the selected option.
    void AOptionSelected(PlayerUpgradeOptionData* upgradeOption);
    // Ends a pick; null is a cancel.
    void AOptionConfirmed(PlayerUpgradeOptionData* upgradeOption);
    void PlayUpgradeParticle();

    void Save() const;
    void Load();

    bool IsPicked(const PlayerUpgradeOptionData* option) const;
    bool IsSelecting() const { return _isSelecting; }
    Player* GetPlayer() const { return _player.Get(); }
    const std::vector<PlayerUpgradeOptionData*>& UpgradeOptionDatas() const {
        return upgradeOptionDatas;
    }
    const std::vector<PlayerUpgradeOptionData*>& SelectedUpgradeOptionDatas() const {
        return _selectedUpgradeOptionDatas;
    }
    const std::vector<engine::Ref<PlayerItemUpgrade>>& ItemUpgrades() const {
        return _itemUpgrades;
    }
    const std::vector<engine::Ref<PlayerStatUpgrade>>& StatUpgrades() const {
        return _statUpgrades;
    }

private:
    // An option is offered only while it can still be picked: not picked,
    // and a levelled one not yet at its top level.
    bool IsOfferable(const PlayerUpgradeOptionData& option) const;
    PlayerUpgradeOptionSelectUI* FindSelectUI() const;
    void SetCloseUpShown(bool isShown);
    void ShowPreviewObject(int category);
    void CrossFadePreview(const std::string& state, float transition);

    engine::Ref<Player> _player;
    std::vector<PlayerUpgradeOptionData*> _selectedUpgradeOptionDatas;
    std::vector<engine::Ref<PlayerItemUpgrade>> _itemUpgrades;
    std::vector<engine::Ref<PlayerStatUpgrade>> _statUpgrades;
    bool _isSelecting = false;
};

}  // namespace game
