/*
 * Checks who may have the debug panel, what its options do to the saved values, and when they
 * refuse. The fixture loads a scene built in code and runs a frame so that the gate is bound; a
 * test then calls an option, directly or through the registry, and reads the effect back from the
 * managers, the preferences or the captured log. Where an expected log line could also come from
 * an earlier step, the capture is cleared just before the call. The wave tests use a ready-made
 * town in place of the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CodeSceneLoader.h"
#include "engine/core/DebugOptionsRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/data/Preferences.h"
#include "engine/input/InputService.h"
#include "engine/platform/PlatformServices.h"
#include "game/controllers/LevelController.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/AppManager.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/unlockable_areas/ItemRequirements.h"
#include "game/unlockable_areas/SpendArea.h"
#include "game/utility/debug_options/DebugPanelInitializer.h"
#include "game/utility/debug_options/GameDebugOptions.h"
#include "tests/support/ShippedContentRoot.h"
#include "tests/support/WaveTown.h"

using namespace game;
using engine::DebugOptionsRegistry;
using engine::LogLevel;
using testing_game::WaveTown;

namespace {

constexpr float kFrame = 0.02f;
constexpr const char* kAreaId = "Gate";
constexpr int kAreaWood = 5;

// Binds its spend area to five wood under one save id when it starts, as a
// construction binds its areas.
class GateBinder : public engine::Behaviour {
protected:
    // Runs in the first frame after a load, so the gate has neither a save id nor a debt before
    // then. Code that reads the gate after a load or reload has to run a frame first. Binding
    // under the same id on every load is what lets a new gate find a record an earlier one left.
    void Start() override {
        auto owed = std::make_shared<ItemRequirements>();
        owed->List.emplace_back("Wood", 0, kAreaWood);
        GetGameObject().GetComponent<SpendArea>()->Initialize(kAreaId, owed, false);
    }
};

// Runs an action inside the frame's update, then pays one more wood into the
// gate: a write made after the clear was asked for, in the same frame.
class MidFrameCaller : public engine::Behaviour {
public:
    std::function<void()> action;

protected:
    void Update() override {
        if (!action) return;
        // The callable is moved into a local and the member emptied before the call, so it runs
        // once and stays alive on the stack even if the action brings down the scene that holds
        // this object. The explicit null is needed because a moved-from std::function is left in
        // an unspecified state.
        std::function<void()> run = std::move(action);
        action = nullptr;
        run();
        // The area is looked up after the action, not before it, since the action may have asked
        // for a reload. The lookup may also find nothing, and then no payment is made.
        if (auto* area = engine::Runtime::Current().FindObjectOfType<SpendArea>())
            area->ItemSpent(*InventoryManager::Instance()->GetItemDataByID("Wood"), 1);
    }
};

// The play scene in small: the application manager and the inventory (both
// kept across loads), a game manager with its level manager and one level,
// and a spend area that owes five wood.
class DebugOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        auto loader = std::make_unique<testing_game::CodeSceneLoader>();
        // The builder runs again on every load of this name, so a reload yields new objects
        // instead of the ones a test already holds pointers to.
        loader->scenes["Game Scene"] = [](engine::Scene& s) {
            s.CreateObject("App Manager")->AddComponent<AppManager>();
            s.CreateObject("Inventory")->AddComponent<InventoryManager>();
            engine::GameObject* gm = s.CreateObject("Game Manager");
            gm->AddComponent<GameManager>();
            engine::GameObject* lm = s.CreateObject("Level Manager", &gm->GetTransform());
            auto* levels = lm->AddComponent<LevelManager>();
            levels->levels.push_back(s.CreateObject("Level")->AddComponent<LevelController>());
            engine::GameObject* gate = s.CreateObject("Gate");
            gate->AddComponent<SpendArea>();
            gate->AddComponent<GateBinder>();
            s.CreateObject("Caller")->AddComponent<MidFrameCaller>();
        };
        // The loader is handed over with its scene already registered, and this has to come before
        // LoadScene, which looks the name up in it.
        rt.SetSceneLoader(std::move(loader));
        ASSERT_TRUE(rt.LoadScene("Game Scene"));
        // This frame runs the binder's Start, which gives the gate its debt of five, and takes the
        // game past its ready state into gameplay.
        rt.Frame(kFrame);
    }

    // Searched for on each call because a reload replaces the gate; a pointer kept from before the
    // reload would refer to the old one.
    SpendArea* Gate() const { return rt.FindObjectOfType<SpendArea>(); }
    // Dereferences without a check, so it needs a loaded scene whose binder has already started.
    int GateOwes() const { return Gate()->GetItemRequirements()->OwedCount("Wood"); }
    static const ItemData& Wood() { return *InventoryManager::Instance()->GetItemDataByID("Wood"); }
    static int Held(const std::string& id) {
        return InventoryManager::Instance()->GetTotalCountByDataID(id);
    }
    // Reads the stored text itself, not the live gate, so a test can tell what was saved from what
    // is in memory. An empty result means no record exists.
    static std::string GateRecord() {
        return engine::Preferences::Current().GetString(
            std::string(kAreaId) + SpendArea::SaveKeySuffix, "");
    }
    // The player leaves the game and comes back: every live object saves.
    void PauseAndResume() {
        rt.SetPaused(true);
        rt.SetPaused(false);
    }

    // Declared before the runtime, so the content root is in place when the runtime is built and
    // is still there while the runtime is torn down.
    testsupport::ShippedContentRoot _contentRoot;
    engine::Runtime rt;
};

// --- Where the build came from ---------------------------------------------

TEST(DebugPanelInstallSourceTest, StoresAreNamedByTheExactPackageName) {
    struct Case {
        std::optional<std::string> installer;
        std::string label;
    };
    // The match is on the whole string. A different letter case, a trailing space or a mere prefix
    // of a store's package name all fall through to the non-store label, as do a missing name and
    // an empty one.
    const std::vector<Case> cases = {
        {"com.android.vending", "Google Play"},
        {"com.amazon.venezia", "Amazon Appstore"},
        {"com.sec.android.app.samsungapps", "Samsung Galaxy Apps"},
        {"com.apple.appstore", "Apple App Store"},
        {std::nullopt, "Non Store Install"},
        {"", "Non Store Install"},
        {"com.example.sideloader", "Non Store Install"},
        {"COM.ANDROID.VENDING", "Non Store Install"},
        {"com.android.vending ", "Non Store Install"},
        {"com.android", "Non Store Install"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DebugPanelInitializer::InstallSourceLabel(c.installer), c.label)
            << c.installer.value_or("(none)");
}

TEST(DebugPanelInstallSourceTest, OnlyANonStoreBuildThatWantsThePanelGetsIt) {
    struct Case {
        std::optional<std::string> installer;
        bool isPanelWanted;
        std::string logged;
        bool isAllowed;
    };
    const std::vector<Case> cases = {
        {"com.android.vending", true, "Installed From : Google Play", false},
        {std::nullopt, true, "Installed From : Non Store Install", true},
        // Headless without --debug: the source is named, the panel stays away.
        {std::nullopt, false, "Installed From : Non Store Install", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged + (c.isPanelWanted ? ", wanted" : ", not wanted"));
        // Each case gets its own runtime: the third expects an empty option list right after the
        // second has filled one.
        engine::Runtime rt;
        engine::Log::ClearCapture();
        // Set before the initializer runs, because that call picks the label to log and decides on
        // the panel from this name.
        engine::PlatformServices::Current().GetInstallSource().SetInstallerPackageName(c.installer);
        EXPECT_EQ(DebugPanelInitializer::RunTimeInitialize(c.isPanelWanted), c.isAllowed);
        EXPECT_TRUE(engine::Log::Contains(c.logged, LogLevel::Info));
        const DebugOptionsRegistry& registry = DebugOptionsRegistry::Current();
        EXPECT_EQ(registry.IsPanelAllowed(), c.isAllowed);
        // Options must be listed exactly when the panel is allowed, so both directions are
        // checked: a store build has none, an allowed build has some.
        EXPECT_EQ(registry.Options().empty(), !c.isAllowed)
            << "no option is listed without the panel";
    }
}

TEST(DebugPanelInstallSourceTest, TheDesktopStandInReportsNoInstallerAndTheOptionsComeOnce) {
    engine::Runtime rt;
    // No package name is set in this test, so this reads what the platform service reports by
    // default.
    EXPECT_FALSE(
        engine::PlatformServices::Current().GetInstallSource().InstallerPackageName().has_value());
    ASSERT_TRUE(DebugPanelInitializer::RunTimeInitialize(true));
    const size_t listed = DebugOptionsRegistry::Current().Options().size();
    // The second call succeeds as well but must leave the count as it was; registering again would
    // list each option twice.
    ASSERT_TRUE(DebugPanelInitializer::RunTimeInitialize(true));
    EXPECT_EQ(DebugOptionsRegistry::Current().Options().size(), listed);
    // Vectors compare element by element, so this fixes the order of the categories as well as
    // their names.
    EXPECT_EQ(DebugOptionsRegistry::Current().Categories(),
              (std::vector<std::string>{"Game", "Save", "Economy", "Levels", "Notifications",
                                        "Review", "Ad Test", "Cheats"}));
    for (const auto& [category, action] :
         {std::pair{"Save", "ClearPreferences"}, std::pair{"Levels", "CompleteLevel"},
          std::pair{"Cheats", "AddItems"}, std::pair{"Cheats", "StartWaveNow"}})
        EXPECT_NE(DebugOptionsRegistry::Current().Find(category, action), nullptr) << action;
    EXPECT_TRUE(DebugOptionsRegistry::Current().Find("Save", "ClearPreferences")->isAskedFirst)
        << "the one action that cannot be undone asks first";
}

// --- The options' effects ----------------------------------------------------

TEST_F(DebugOptionsTest, TimeScaleIsClampedAtZeroAndStaysANumber) {
    struct Case {
        float asked;
        float expected;
    };
    // Negative values, however small, become 0, and 1e9 is cut to the maximum. NaN needs a case of
    // its own because it compares false with both bounds, so a plain clamp could let it through.
    for (const Case c : {Case{2.5f, 2.5f}, Case{-1, 0}, Case{-0.001f, 0}, Case{std::nanf(""), 0},
                         Case{1e9f, GameDebugOptions::kMaxTimeScale}, Case{1, 1}}) {
        GameDebugOptions::SetTimeScale(c.asked);
        EXPECT_EQ(engine::Time::TimeScale(), c.expected) << c.asked;
    }
    // Asking for -3 sets a scale of 0, so a 0.02 s frame adds nothing and the two times can be
    // compared exactly.
    GameDebugOptions::SetTimeScale(-3);
    const double before = rt.GetTime().time;
    rt.Frame(kFrame);
    EXPECT_EQ(rt.GetTime().time, before) << "a stopped clock does not run backwards";
}

TEST_F(DebugOptionsTest, CurrencyAndLevelOptionsChangeTheSavedValues) {
    // The registry has no options to find or run until this call has listed them.
    ASSERT_TRUE(DebugPanelInitializer::RunTimeInitialize(true));
    const DebugOptionsRegistry& registry = DebugOptionsRegistry::Current();
    const int start = GameDebugOptions::Currency();
    ASSERT_TRUE(registry.Run("Economy", "AddCurrency"));
    EXPECT_EQ(DataManager::Currency(), start + 1000);
    // The same amount is read by two routes, the data manager and the inventory, to show that they
    // do not keep separate balances.
    EXPECT_EQ(Held("Currency"), start + 1000) << "the balance is the currency item";

    const DebugOptionsRegistry::Option* currency = registry.Find("Economy", "Currency");
    ASSERT_NE(currency, nullptr);
    // The setter replaces the balance, it does not add to it: after the extra 1000 the value reads
    // 250.
    currency->setInt(250);
    EXPECT_EQ(currency->getInt(), 250);
    currency->setInt(-40);
    EXPECT_EQ(DataManager::Currency(), 0) << "no debt from the panel";

    const DebugOptionsRegistry::Option* level = registry.Find("Levels", "Level");
    ASSERT_NE(level, nullptr);
    level->setInt(3);
    EXPECT_EQ(DataManager::CurrentLevelIndex(), 3);
    // A negative level is held at index 0, the same floor the currency has.
    level->setInt(-2);
    EXPECT_EQ(DataManager::CurrentLevelIndex(), 0);
}

TEST_F(DebugOptionsTest, AddItemsAddsTheChosenItemAndCount) {
    GameDebugOptions& options = GameDebugOptions::Instance();
    const std::vector<std::string> choices = GameDebugOptions::ItemChoices();
    // The option takes a position in the list, not an item id, so the position is worked out by
    // name and the test does not depend on the order of the items.
    const auto wood = std::find(choices.begin(), choices.end(), "Wood");
    ASSERT_NE(wood, choices.end());
    options.SetSelectedItem(static_cast<int>(wood - choices.begin()));
    options.SetItemCount(7);
    options.AddItems();
    EXPECT_EQ(Held("Wood"), 7);
    options.SetItemCount(0);
    EXPECT_EQ(options.ItemCount(), 1) << "at least one";

    // The size of the list is one past its last valid index. The call must log an error and leave
    // the seven wood as they were.
    options.SetSelectedItem(static_cast<int>(choices.size()));
    options.AddItems();
    EXPECT_TRUE(engine::Log::Contains("no items were added", LogLevel::Error));
    EXPECT_EQ(Held("Wood"), 7);
}

TEST_F(DebugOptionsTest, CompletingTheLevelInTheReadyStateIsRefused) {
    // The ready state lasts only within the first frame: act while it holds.
    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    const int level = DataManager::CurrentLevelIndex();
    bool isAsked = false;
    // The completion is asked for from inside the state-change event, the one point where the
    // ready state can be seen. The flag limits it to a single attempt, and the locals captured by
    // reference outlive the frame that fires the event.
    gm->OnGameStateChanged.Subscribe([&] {
        if (gm->GetGameState() != GameState::Ready || isAsked) return;
        isAsked = true;
        GameDebugOptions::CompleteLevel();
        EXPECT_EQ(gm->GetGameState(), GameState::Ready);
    });
    engine::Log::ClearCapture();
    rt.Frame(kFrame);
    // Without this the checks below could pass or fail for the wrong reason, as the callback might
    // not have run at all.
    ASSERT_TRUE(isAsked);
    EXPECT_TRUE(engine::Log::Contains("Game State is not Gameplay", LogLevel::Error));
    EXPECT_EQ(DataManager::CurrentLevelIndex(), level) << "a refused completion changes nothing";
    EXPECT_EQ(gm->GetGameState(), GameState::Gameplay);

    // The same call now succeeds, because the refused attempt did not stop the frame from going on
    // to gameplay, and it moves the level index up by exactly one.
    GameDebugOptions::CompleteLevel();
    EXPECT_EQ(gm->GetGameState(), GameState::Complete);
    EXPECT_EQ(DataManager::CurrentLevelIndex(), level + 1);
}

// --- Clearing the saved state --------------------------------------------------

TEST_F(DebugOptionsTest, ClearingReloadsBeforeAnyLiveObjectCanWriteItsStateBack) {
    struct Case {
        const char* when;
        bool isMidFrame;
    };
    for (const Case c :
         {Case{"between frames (the panel)", false}, Case{"inside a frame's update", true}}) {
        SCOPED_TRACE(c.when);
        InventoryManager::Instance()->AddItemToInventory(Wood(), 9, false);
        // Paying two of the five leaves three owed and writes a record, so there is both a live
        // state and a saved one for the clear to deal with.
        Gate()->ItemSpent(Wood(), 2);
        ASSERT_EQ(GateOwes(), 3);
        ASSERT_FALSE(GateRecord().empty());

        engine::Log::ClearCapture();
        if (c.isMidFrame) {
            // The caller pays one more wood straight after this action returns, within the same
            // update. That late write must not survive the clear either.
            rt.FindObjectOfType<MidFrameCaller>()->action = [] {
                GameDebugOptions::ClearPreferences();
            };
            rt.Frame(kFrame);
        } else {
            GameDebugOptions::ClearPreferences();
        }
        EXPECT_TRUE(engine::Log::Contains("saved preferences cleared", LogLevel::Info));
        // Gives the reloaded gate the frame it needs to be bound before the pause makes the live
        // objects save. Had the old gate lived on, it would show three owed here, or two after the
        // payment made in mid-frame.
        rt.Frame(kFrame);
        PauseAndResume();
        EXPECT_EQ(GateOwes(), kAreaWood) << "the live gate is the reloaded one";
        EXPECT_EQ(Held("Wood"), 0) << "the kept inventory started afresh";

        // What the next launch would read.
        LevelManager::ReloadScene();
        rt.Frame(kFrame);
        EXPECT_EQ(GateOwes(), kAreaWood) << "the paid wood did not come back";
        EXPECT_EQ(Held("Wood"), 0);
    }
}

TEST_F(DebugOptionsTest, ClearingIsRefusedWhenTheSceneCannotBeReloaded) {
    Gate()->ItemSpent(Wood(), 1);
    const std::string record = GateRecord();
    ASSERT_FALSE(record.empty());
    // The new loader knows no scenes, so the reload has nothing to load. The clear has to find
    // that out before it deletes anything, which is why the record is compared with its earlier
    // text.
    rt.SetSceneLoader(std::make_unique<testing_game::CodeSceneLoader>());
    GameDebugOptions::ClearPreferences();
    EXPECT_TRUE(engine::Log::Contains("were not cleared", LogLevel::Error));
    EXPECT_EQ(GateRecord(), record) << "nothing is deleted that live objects would write back";
}

// --- The team's cheats ---------------------------------------------------------

TEST_F(DebugOptionsTest, CheatsWithoutTheirManagerAreRefusedWithALine) {
    struct Case {
        void (*run)();
        const char* line;
    };
    // The fixture's scene holds neither a quests manager nor a waves manager, so both options meet
    // a missing manager and must log an error instead of using it.
    for (const Case c :
         {Case{&GameDebugOptions::CompleteCurrentQuest, "no current quest to complete"},
          Case{&GameDebugOptions::StartWaveNow, "the level has no enemy waves"}}) {
        engine::Log::ClearCapture();
        c.run();
        EXPECT_TRUE(engine::Log::Contains(c.line, LogLevel::Error)) << c.line;
    }
}

// The panel's wave start ends the countdown, and is refused during a wave.
TEST(DebugOptionsWavesTest, StartWaveNowEndsTheCountdown) {
    WaveTown town;
    town.rt.Frame(WaveTown::kFrame);
    ASSERT_FALSE(town.waves->IsInWave());
    // With more than 100 s left, a single frame cannot end the countdown by itself, so a wave seen
    // after the next frame comes from the option.
    ASSERT_GT(town.waves->TimeLeftToNextWave(), 100.0f);
    GameDebugOptions::StartWaveNow();
    town.rt.Frame(WaveTown::kFrame);
    EXPECT_TRUE(town.waves->IsInWave());
    engine::Log::ClearCapture();
    GameDebugOptions::StartWaveNow();
    EXPECT_TRUE(engine::Log::Contains("a wave is already running", LogLevel::Warning));
}

// Space is the attack key: it skips the countdown only in a run opted into
// the debug tools, never because a player drew the weapon.
TEST(DebugOptionsWavesTest, SpaceSkipsTheCountdownOnlyWhenOptedIn) {
    WaveTown town;
    town.rt.Frame(WaveTown::kFrame);
    const float counting = town.waves->TimeLeftToNextWave();
    ASSERT_GT(counting, 100.0f);
    // The key is down for one frame and up for the next, so that a second press is seen as a new
    // one and not as the first still held.
    auto pressSpace = [&town] {
        engine::InputService::Current().FeedKey(engine::Key::Space, true);
        town.rt.Frame(WaveTown::kFrame);
        engine::InputService::Current().FeedKey(engine::Key::Space, false);
        town.rt.Frame(WaveTown::kFrame);
    };
    engine::DebugOptionsRegistry& registry = engine::DebugOptionsRegistry::Current();
    // Allowing the panel is not enough by itself: in this state Space must leave the countdown
    // alone. The 0.1 tolerance covers the frames that the press itself uses up.
    registry.SetPanelAllowed(true);
    pressSpace();
    EXPECT_FALSE(town.waves->IsInWave());
    EXPECT_NEAR(town.waves->TimeLeftToNextWave(), counting, 0.1f) << "a player's Space";
    registry.SetOptedIn(true);
    pressSpace();
    // Either sign counts as a skip, a running wave or a countdown cut to under half a second, so
    // the test does not depend on the frame in which the wave begins. The result is taken before
    // the flags are put back.
    const bool isSkipped = town.waves->IsInWave() || town.waves->TimeLeftToNextWave() < 0.5f;
    registry.SetOptedIn(false);
    registry.SetPanelAllowed(false);
    EXPECT_TRUE(isSkipped) << "the developer's Space";
}

}  // namespace
