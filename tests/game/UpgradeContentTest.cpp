/*
 * Runs the player upgrades against real content files instead of hand-built objects. Each test
 * gets a fresh merged copy of the content, then Load brings up the scene named Upgrades, hands the
 * hero to the game manager and keeps pointers to the hero and its upgrades manager. The tests then
 * check which options are offered and how health bonuses change the hero. Preferences meant to
 * count at start-up have to be saved before Load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "game/damageables/HealthController.h"
#include "game/interactable/BaseBannerInteractable.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player_upgrades/PlayerStatUpgrade.h"
#include "game/player_upgrades/PlayerUpgradeOptionData.h"
#include "game/player_upgrades/PlayerUpgradesManager.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// The shipped content with the generated upgrades fixture (tools/upgradekit.py:
// the options, a banner and a hero with the upgrades under it).
class UpgradeContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        _root = fs::path(TIDEHOLD_BINARY_DIR) / "test-content-upgrades";
        fs::remove_all(_root);
        fs::copy(fs::path(TIDEHOLD_SOURCE_DIR) / "content", _root, fs::copy_options::recursive);
        // The fixture goes on second and wins where both trees hold the same path; without
        // overwrite_existing the copy would throw on such a file.
        fs::copy(fs::path(TIDEHOLD_SOURCE_DIR) / "tests/game/fixture/upgrades", _root,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The content root is shared by the whole process, so the old one is kept for TearDown to
        // put back.
        _previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(_root);
        engine::Log::ClearCapture();
    }
    void TearDown() override { engine::Resources::SetContentRoot(_previousRoot); }

    // Separate from SetUp so that a test can save upgrade levels before the scene comes up.
    void Load() {
        rt.SetSceneLoader(std::make_unique<engine::ContentSceneLoader>(_root));
        auto* gm = rt.CreateObject("Game Manager")->AddComponent<GameManager>();
        ASSERT_TRUE(rt.LoadScene("Upgrades"));
        player = rt.FindObjectOfType<Player>();
        ASSERT_NE(player, nullptr);
        gm->Player = player;
        for (int i = 0; i < 3; ++i) rt.Frame(0.02f);
        manager = player->playerUpgradesManager.Get();
        ASSERT_NE(manager, nullptr);
    }

    // Gives null for an unknown id and steps over empty slots in the option list.
    PlayerUpgradeOptionData* OptionById(const std::string& id) const {
        for (PlayerUpgradeOptionData* o : manager->UpgradeOptionDatas())
            if (o && o->ID == id) return o;
        return nullptr;
    }

    engine::Runtime rt;
    Player* player = nullptr;
    PlayerUpgradesManager* manager = nullptr;

private:
    fs::path _root;
    fs::path _previousRoot;
};

TEST_F(UpgradeContentTest, TheKitsOptionsLoadAndOfferOnePerCategory) {
    Load();
    EXPECT_FALSE(engine::Log::Contains("upgrade option", engine::LogLevel::Error));
    EXPECT_FALSE(engine::Log::Contains("no asset", engine::LogLevel::Error));
    ASSERT_EQ(manager->UpgradeOptionDatas().size(), 8u);
    for (PlayerUpgradeOptionData* o : manager->UpgradeOptionDatas()) ASSERT_NE(o, nullptr);
    ASSERT_NE(OptionById("TripleShot")->FeatureData, nullptr);
    EXPECT_EQ(OptionById("TripleShot")->FeatureData->Id(), "TripleFire");
    std::vector<std::string> offered;
    for (const auto* o : manager->GetOptions(3)) offered.push_back(o->ID);
    // Eight options are loaded but three asked for; comparing whole lists pins the order as well
    // as the choice.
    EXPECT_EQ(offered, (std::vector<std::string>{"SharpEdge", "ThickHide", "SwiftFeet"}));
    EXPECT_NE(rt.FindObjectOfType<BaseBannerInteractable>(), nullptr);
}

TEST_F(UpgradeContentTest, TheKitsHealthBonusesReachTheHero) {
    engine::Preferences::Current().SetInt(
        "Vigour" + std::string(PlayerUpgradeOptionData::LevelKeySuffix), 2);
    Load();
    HealthController* health = player->GetHealthController();
    EXPECT_FLOAT_EQ(health->MaxHealth(), 130) << "two levels of vigour";
    // Confirming an option takes effect at once: no frame runs between the call and the check, and
    // 130 grows by 30 to 160.
    manager->AOptionConfirmed(OptionById("ThickHide"));
    EXPECT_FLOAT_EQ(health->MaxHealth(), 160);
}

}  // namespace
