/*
 * Starts the game on its real content and follows it from the boot scene into the play scene, and
 * then across a second launch. A Launch sets up the content, the scene loader, the SQLite
 * preferences and the SDK delay before a test loads any scene, and quits when it goes out of
 * scope, which saves the preferences. The fixture empties the data directory first, so a second
 * Launch within one test finds only what the first one left behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "engine/platform/PlatformServices.h"
#include "game/managers/AppManager.h"
#include "game/managers/BootManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(TIDEHOLD_SOURCE_DIR) / "content";

// One launch of the game on the shipped content, with its saved state in a
// SQLite file, as the program runs it.
class Launch {
public:
    explicit Launch(const fs::path& dataDir, float sdkDelay = 0) {
        engine::Resources::SetContentRoot(kContent);
        rt.SetSceneLoader(std::make_unique<engine::ContentSceneLoader>(kContent));
        engine::Preferences::Install(engine::SqlitePreferencesStore::Open(dataDir / "prefs.sqlite"));
        engine::PlatformServices::Current().GetPublisherSdk().readyDelaySeconds = sdkDelay;
        // Values set during a launch are in memory until saved; quitting writes them to the file.
        rt.OnQuitting.Subscribe([] { engine::Preferences::Current().Save(); });
    }
    ~Launch() { rt.Quit(); }

    // Runs frames until the play scene is active; returns the frames it took.
    int RunUntilPlayScene(int limit) {
        // Counts from 1 and gives -1 when the limit runs out, so callers test for a result above
        // 0.
        for (int i = 1; i <= limit; ++i) {
            rt.Frame(1.0f / 60);
            if (rt.ActiveScene().Name() == "Game Scene") return i;
        }
        return -1;
    }

    engine::Runtime rt;
};

class BootFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing the captured log keeps lines from an earlier test from satisfying the Contains
        // checks.
        engine::Log::ClearCapture();
        dataDir = fs::path(TIDEHOLD_BINARY_DIR) / "boot-flow-test";
        // Removes what an earlier run saved; otherwise a first launch would already find progress.
        fs::remove_all(dataDir);
    }
    fs::path dataDir;
};

TEST_F(BootFlowTest, ThePlaySceneWaitsForTheSdkThenPlays) {
    Launch launch(dataDir, 3.0f);
    ASSERT_TRUE(launch.rt.LoadScene("Boot"));
    auto* boot = launch.rt.FindObjectOfType<BootManager>();
    ASSERT_NE(boot, nullptr);
    const int frames = launch.RunUntilPlayScene(600);
    ASSERT_GT(frames, 0) << "the play scene never came";
    // Three seconds of real time for the SDK, then the fixed 0.2 s pause.
    EXPECT_GE(frames, static_cast<int>(3.2f * 60));
    EXPECT_TRUE(AppManager::IsSDKReady());
    EXPECT_NE(AppManager::Instance(), nullptr) << "the application manager outlives the boot scene";
    // The play scene is active but gets one more frame before its state is read; by then it has
    // gone through Ready to Gameplay.
    launch.rt.Frame(1.0f / 60);
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->GetGameState(), GameState::Gameplay);
    EXPECT_TRUE(engine::Log::Contains("Game State is : Ready"));
    EXPECT_TRUE(engine::Log::Contains("Game State is : Gameplay"));
}

TEST_F(BootFlowTest, TheLoadingScreenReachesFullProgressBeforeTheSceneChanges) {
    Launch launch(dataDir);
    ASSERT_TRUE(launch.rt.LoadScene("Boot"));
    auto* boot = launch.rt.FindObjectOfType<BootManager>();
    float shown = 0;
    for (int i = 0; i < 600 && launch.rt.ActiveScene().Name() == "Boot"; ++i) {
        // Read before the frame and only while the boot scene is active, so boot isn't touched
        // after the scene has changed. The last value kept is the one shown just before the
        // change.
        shown = boot->uiLoading->Progress();
        launch.rt.Frame(1.0f / 60);
    }
    EXPECT_GE(shown, 0.99f);
    EXPECT_EQ(launch.rt.ActiveScene().Name(), "Game Scene");
}

TEST_F(BootFlowTest, ASecondLaunchFindsWhatTheFirstSaved) {
    {
        // The inner block ends this launch, and so quits and saves, before the second one opens
        // the same file.
        Launch first(dataDir);
        ASSERT_TRUE(first.rt.LoadScene("Boot"));
        ASSERT_GT(first.RunUntilPlayScene(600), 0);
        first.rt.Frame(1.0f / 60);
        EXPECT_FALSE(LevelManager::IsFirstTimeLevelLoad());
        engine::Preferences::Current().SetInt("Currency", 120);
    }
    Launch second(dataDir);
    // No scene has been loaded in this launch yet, so the answer can only come from the saved
    // file.
    EXPECT_FALSE(LevelManager::IsFirstTimeLevelLoad()) << "read back from the file";
    EXPECT_EQ(engine::Preferences::Current().GetInt("Currency"), 120);
    ASSERT_TRUE(second.rt.LoadScene("Boot"));
    ASSERT_GT(second.RunUntilPlayScene(600), 0);
    second.rt.Frame(1.0f / 60);
    EXPECT_EQ(engine::Preferences::Current().GetInt("Currency"), 120) << "the relaunch keeps the progress";
}

TEST_F(BootFlowTest, PauseAndQuitReachTheApplicationManagersListeners) {
    Launch launch(dataDir);
    ASSERT_TRUE(launch.rt.LoadScene("Boot"));
    launch.rt.Frame(1.0f / 60);
    std::vector<bool> heard;
    AppManager::Instance()->OnApplicationQuitOrPause.Subscribe([&](bool b) { heard.push_back(b); });
    launch.rt.SetPaused(true);
    launch.rt.SetPaused(false);
    launch.rt.Quit();
    // Pausing sends true, resuming false and quitting true again, so a listener can't tell a quit
    // from a pause by the value.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

}  // namespace
