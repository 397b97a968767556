/*
 * Checks the shipped wave content against the plan of the level: the numbers read from the wave
 * curves, a raiders' ship built from its prefab in a small test town, and the wave screens of the
 * loaded game scene. The curve and ship tests load no game scene themselves; the two screen tests
 * load it at level index 1, and one of them drives the screens by calling their manager directly.
 * Each test sets up the content root first, because resources, prefabs and scenes are read from
 * it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Resources.h"
#include "game/enemy_wave/invade/EnemyInvaderShip.h"
#include "tests/support/ShippedContentRoot.h"
#include "tests/support/WaveTown.h"

using namespace game;
using engine::Vector3;
using testing_game::WaveTown;

namespace {

// The shipped wave curves read as the level's waves are planned: wave n's
// enemies, bosses and prize.
TEST(ShippedWavesTest, TheCurvesGiveEachWaveItsSizeBossesAndPrize) {
    testsupport::ShippedContentRoot root;
    auto* count = engine::Resources::Load<IncrementalFloatData>("EnemyWaves/Enemy Count By Wave");
    auto* bosses = engine::Resources::Load<IncrementalFloatData>("EnemyWaves/Boss Count By Wave");
    auto* prize = engine::Resources::Load<IncrementalIntegerData>("EnemyWaves/Prize By Wave");
    ASSERT_TRUE(count && bosses && prize);
    // The curve gives a float and the cast drops the fraction: 4.0 up to just under 5 reads as
    // four enemies.
    EXPECT_EQ(static_cast<int>(count->CalculateWithoutCurve(0)), 4);
    EXPECT_EQ(static_cast<int>(bosses->CalculateWithoutCurve(0)), 0)
        << "the first wave has no boss";
    EXPECT_EQ(static_cast<int>(bosses->CalculateWithoutCurve(3)), 0)
        << "the three waves after the first have no boss either";
    // Waves are counted from 0, so index 4 is the fifth wave, the first of those read here with a
    // boss.
    EXPECT_EQ(static_cast<int>(bosses->CalculateWithoutCurve(4)), 1);
    EXPECT_EQ(prize->CalculateWithoutCurve(0), 60);
    // Compares the raw floats of neighbouring waves from 0 to 11: the enemy count may stay level,
    // the prize must rise each time and the bosses must stay below the enemies.
    for (int n = 1; n < 12; ++n) {
        EXPECT_GE(count->CalculateWithoutCurve(n), count->CalculateWithoutCurve(n - 1))
            << "wave " << n;
        EXPECT_GT(prize->CalculateWithoutCurve(n), prize->CalculateWithoutCurve(n - 1))
            << "wave " << n;
        EXPECT_LT(bosses->CalculateWithoutCurve(n), count->CalculateWithoutCurve(n))
            << "wave " << n;
    }
}

// The ship starts at x = 45 facing -x and has to reach land by itself; four or five raiders must
// then come ashore. The waits are bounded, so a ship that gets stuck fails the test instead of
// hanging it.
TEST(ShippedWavesTest, TheShippedInvaderShipSailsInAndLandsItsRaiders) {
    testsupport::ShippedContentRoot root;
    WaveTown town({.spawnPoints = 1, .groundSize = 30, .withSea = true});
    engine::GameObject* prefab = engine::PrefabLibrary::Load("prefabs/Invader Ship");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* copy = town.rt.Instantiate(*prefab, Vector3(45, WaveTown::kSeaLevel, 6),
                                                   engine::LookRotation(Vector3(-1, 0, 0)));
    ASSERT_NE(copy, nullptr);
    auto* invader = copy->GetComponent<EnemyInvaderShip>();
    ASSERT_NE(invader, nullptr);
    ASSERT_TRUE(town.RunUntil(30, [&] { return invader->IsReachedAnIsland(); }));
    ASSERT_TRUE(town.RunUntil(3, [&] { return invader->LandedEnemyCount() >= 4; }));
    // Runs on after the fourth landing, so a ship that keeps unloading would pass five and be
    // caught.
    town.Run(1);
    EXPECT_LE(invader->LandedEnemyCount(), 5);
    int errors = 0;
    for (const auto& line : engine::Log::Captured())
        errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 0);
}

}  // namespace

#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/enemy_wave/EnemyWaveFailUI.h"
#include "game/enemy_wave/EnemyWaveStatusUI.h"
#include "game/enemy_wave/EnemyWaveSuccessUI.h"
#include "game/enemy_wave/EnemyWaveTimerUI.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/enemy_wave/EnemyWavesUIManager.h"
#include "game/enemy_wave/PlayerDeadUI.h"
#include "game/managers/DataManager.h"
#include "tests/support/ScreenBox.h"

namespace {

using testsupport::BoxOf;
using testsupport::ScreenBox;

// The hero stands in the middle of the screen: the wave pop-ups keep below
// it and the bar and counter keep to the top, in the phone-portrait
// reference and in landscape desktop windows alike, and all stay on screen.
TEST(ShippedWaveScreensTest, TheScreensStayOnScreenAndClearOfTheHeroInPortraitAndLandscape) {
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    rt.SetSceneLoader(
        std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
    DataManager::SetCurrentLevelIndex(1);
    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    EnemyWavesUIManager* screens = rt.FindObjectOfType<EnemyWavesUIManager>(true);
    ASSERT_NE(screens, nullptr);
    ASSERT_TRUE(screens->timerUI && screens->statusUI && screens->successUI && screens->failUI &&
                screens->playerDeadUI);
    const engine::Vector2 sizes[] = {{1080, 1920}, {1280, 720}, {1920, 1080}, {800, 600}};
    for (const engine::Vector2& size : sizes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + " x " +
                     std::to_string(static_cast<int>(size.y)));
        // The size is set through a static call and outlives this test's runtime, so the last line
        // puts the portrait size back for the tests that follow.
        engine::Canvas::SetScreenSize(size);
        for (UIPopUp* popUp : {static_cast<UIPopUp*>(screens->successUI.Get()),
                               static_cast<UIPopUp*>(screens->failUI.Get()),
                               static_cast<UIPopUp*>(screens->playerDeadUI.Get())}) {
            const ScreenBox panel = BoxOf(popUp->groupTransform.Get());
            // Screen y grows upwards, so the pop-up's top must stay under 42% of the height: 806
            // of 1920, 302 of 720. Together with the 55% line for the bar and counter this keeps a
            // band around the middle free.
            EXPECT_LT(panel.top, size.y * 0.42f)
                << popUp->GetGameObject().Name() << " reaches the hero";
            // A panel collapsed to no height would pass the position checks, so it must also fill
            // over a tenth of the screen's height.
            EXPECT_GT(panel.top - panel.bottom, size.y * 0.1f) << "laid out at its size";
            EXPECT_GE(panel.bottom, 0);
            EXPECT_GE(panel.left, 0);
            EXPECT_LE(panel.right, size.x);
        }
        for (engine::Transform* top :
             {&screens->timerUI->GetTransform(), &screens->statusUI->GetTransform()}) {
            const ScreenBox box = BoxOf(top);
            EXPECT_GT(box.bottom, size.y * 0.55f)
                << top->GetGameObject().Name() << " reaches the hero";
            EXPECT_LE(box.top, size.y);
            EXPECT_LE(box.right, size.x);
            EXPECT_GE(box.left, 0);
        }
    }
    engine::Canvas::SetScreenSize({1080, 1920});
}

}  // namespace

namespace {

// The shipped screens switch as the wave manager tells them.
TEST(ShippedWaveScreensTest, TheScreensSwitchWithTheWave) {
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    rt.SetSceneLoader(
        std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
    DataManager::SetCurrentLevelIndex(1);
    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    EnemyWavesUIManager* screens = rt.FindObjectOfType<EnemyWavesUIManager>(true);
    ASSERT_NE(screens, nullptr);
    // Reads the object's own active flag and ignores its parents, so a screen counts as shown even
    // if something above it is off.
    auto isShown = [](engine::Behaviour* b) { return b->GetGameObject().IsActiveSelf(); };
    EnemyWaveTimerUI* timer = screens->timerUI.Get();
    EnemyWaveStatusUI* counter = screens->statusUI.Get();

    screens->OnSetReadyToNextWave();
    // Tidehold's waves wait for their quest in the chain: until then the
    // countdown's text is not refreshed.
    EnemyWavesManager* waves = EnemyWavesManager::Instance();
    ASSERT_NE(waves, nullptr);
    ASSERT_FALSE(waves->IsPlayerAvailableToWave());
    // Keeps the text as it stands, so the next check can tell a skipped refresh from one that
    // wrote something.
    const std::string waiting = timer->enemyWaveTimerText->text;
    screens->RefreshTimerUI(125.3f, 300);
    EXPECT_EQ(timer->enemyWaveTimerText->text, waiting);
    // Without a manager the screens show what they are told.
    rt.DestroyImmediate(&waves->GetGameObject());
    // The destroy above takes effect at once, with no frame needed in between.
    ASSERT_EQ(EnemyWavesManager::Instance(), nullptr);
    screens->RefreshTimerUI(125.3f, 300);
    EXPECT_TRUE(timer->IsShown());
    EXPECT_FALSE(counter->IsShown());
    // 125.3 s is rounded up to 126 s, which is 2 x 60 + 6; cutting the fraction off would give 2m
    // 5s.
    EXPECT_EQ(timer->enemyWaveTimerText->text, "2m 6s");

    screens->OnWaveStart();
    screens->RefreshWaveStatusUI(42, 42);
    EXPECT_FALSE(timer->IsShown());
    EXPECT_TRUE(counter->IsShown());
    EXPECT_EQ(counter->enemyCounterText->text, "42");

    screens->OnWaveFailed();
    EXPECT_TRUE(isShown(screens->failUI.Get()));
    EXPECT_FALSE(counter->IsShown());

    screens->OnSetReadyToNextWave();
    EXPECT_FALSE(isShown(screens->failUI.Get())) << "the next countdown clears the failure";

    // The wave number counts from 0, so 2 is shown as wave 3. The other values are 30 defeated, 1
    // injured, 0 collapsed and a prize of 130; the count of 0 hides its text.
    screens->OnWaveCompleted(2, 30, 1, 0, 130);
    EnemyWaveSuccessUI* success = screens->successUI.Get();
    EXPECT_TRUE(isShown(success));
    EXPECT_EQ(success->titleText->text, "WAVE 3\nCOMPLETED");
    EXPECT_EQ(success->defeatedEnemyText->text, "30");
    EXPECT_TRUE(success->injuredVillagerText->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(success->collapsedBuildingText->GetGameObject().IsActiveSelf());
    EXPECT_EQ(success->prizeText->text, "130");
    // A summary entry with nothing to tell shows no icon without its count.
    auto shownIcons = [](engine::Text* count) {
        int shown = 0;
        engine::Transform* entry = count->GetTransform().Parent();
        for (engine::Image* icon :
             entry->GetGameObject().GetComponentsInChildren<engine::Image>(true)) {
            bool isOn = true;
            // Walks from the icon up to the entry, leaving the entry itself out: one inactive
            // object on the way is enough to hide the icon.
            for (engine::Transform* t = &icon->GetTransform(); t != entry; t = t->Parent())
                isOn = isOn && t->GetGameObject().IsActiveSelf();
            shown += isOn;
        }
        return shown;
    };
    EXPECT_EQ(shownIcons(success->collapsedBuildingText.Get()), 0);
    EXPECT_EQ(shownIcons(success->injuredVillagerText.Get()), 1);

    screens->OnPlayerDied();
    EXPECT_TRUE(isShown(screens->playerDeadUI.Get()));
    EXPECT_FALSE(isShown(success));

    screens->Hide();
    EXPECT_TRUE(screens->IsHidden());
    screens->Show();
    EXPECT_FALSE(screens->IsHidden());
}

}  // namespace
