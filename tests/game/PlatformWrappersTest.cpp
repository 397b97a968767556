#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/platform/PlatformServices.h"
#include "game/managers/AdManager.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/DataManager.h"
#include "game/managers/HapticManager.h"
#include "game/managers/NotificationManager.h"
#include "game/managers/ReviewManager.h"

using engine::Log;
using engine::LogLevel;
using engine::PlatformServices;

namespace {

struct Host : engine::Behaviour {};

// A runtime on the shipped content, with a behaviour to own sequences.
class PlatformWrappers : public ::testing::Test {
protected:
    // The content root and the log capture are reached statically and so outlast a single test.
    // The root is saved before it is replaced, and old lines are dropped so that Log::Contains
    // cannot match output from an earlier test.
    void SetUp() override {
        _previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(std::string(TIDEHOLD_SOURCE_DIR) + "/content");
        Log::ClearCapture();
        host = rt.CreateObject("App")->AddComponent<Host>();
    }
    void TearDown() override { engine::Resources::SetContentRoot(_previousRoot); }
    // Game seconds, in frames of a quarter second.
    void Run(float seconds) { rt.RunFrames(static_cast<int>(std::lround(seconds / 0.25f)), 0.25f); }

    // Built anew for each test, as GoogleTest constructs a new fixture every time. It is destroyed
    // after TearDown has run, so the content root is already restored by then.
    engine::Runtime rt;
    // Belongs to the runtime's "App" object. ReviewManager gets it as the behaviour its waiting
    // runs on.
    Host* host = nullptr;

private:
    std::filesystem::path _previousRoot;
};

// Both limits are inclusive: the advert plays at exactly 30 s, and again at 1 + 58 + 1 = 60 s
// after the first. The refusals at 1 s and 59 s do not restart the interval, or the last call
// would fail too. Quarter seconds add up exactly in a float, so testing right on the limit is
// reliable.
TEST_F(PlatformWrappers, InterstitialsArePaced) {
    game::AdManager::Initialize();  // settings: 30 s before the first, 60 s between
    EXPECT_FALSE(game::AdManager::ShowInterstitial("test_ad")) << "inside the initial 30 s";
    Run(30);
    EXPECT_TRUE(game::AdManager::ShowInterstitial("test_ad"));
    EXPECT_TRUE(Log::Contains("test_ad_interstitial"));
    Run(1);
    EXPECT_FALSE(game::AdManager::ShowInterstitial("test_ad")) << "one second later, interval 60";
    Run(58);
    EXPECT_FALSE(game::AdManager::ShowInterstitial("test_ad"));
    Run(1);
    EXPECT_TRUE(game::AdManager::ShowInterstitial("test_ad"));
}

// Initialize is left out on purpose. Each call must report failure and log it instead of stopping
// the game.
TEST_F(PlatformWrappers, AdvertsNeedTheirSetUp) {
    EXPECT_FALSE(game::AdManager::ShowInterstitial("test_ad"));
    EXPECT_TRUE(Log::Contains("AdManager is not initialized", LogLevel::Error));
    // Starts as true so that the check below fails if the callback is never called. No frame is
    // run, so the callback has to arrive before ShowRewarded returns.
    bool isRewarded = true;
    game::AdManager::ShowRewarded("test_ad", [&](bool r) { isRewarded = r; });
    EXPECT_FALSE(isRewarded) << "no advert played, so no reward";
    EXPECT_TRUE(Log::Contains("test_ad_rewarded"));
    game::AdManager::ActivateBanner(nullptr);
    EXPECT_TRUE(Log::Contains("ActivateBanner needs an active game manager", LogLevel::Error));
}

// Level 0 counts as a retry even on its first start, while level 1 is First once and Retry from
// then on. The texts are matched literally, spaces included, so a change of wording in the manager
// shows up here.
TEST_F(PlatformWrappers, LevelStartTypesAndLines) {
    game::AnalyticsManager::OnLevelStart();
    EXPECT_TRUE(Log::Contains("AnalyticsHelper OnLevelStarted - Level index:0, Start type:Retry"));
    game::DataManager::SetCurrentLevelIndex(1);
    game::AnalyticsManager::OnLevelStart();
    EXPECT_TRUE(Log::Contains("AnalyticsHelper OnLevelStarted - Level index:1, Start type:First"));
    // With the capture emptied, the next match can come only from the second start of level 1.
    Log::ClearCapture();
    game::AnalyticsManager::OnLevelStart();
    EXPECT_TRUE(Log::Contains("Level index:1, Start type:Retry"));

    game::AnalyticsManager::OnProgress("Boss", nullptr);
    EXPECT_TRUE(Log::Contains("AnalyticsHelper OnProgress - Event Name :Boss , Parameters :Null"));
    // Parameters hold values of mixed type: the integer prints as 3 and the bool as True with a
    // capital. Each pair starts on a new line, and a null pointer prints as Null instead.
    const game::AnalyticsParameters params = {{"wave", 3}, {"won", true}};
    game::AnalyticsManager::OnProgress("Wave", &params);
    EXPECT_TRUE(Log::Contains("Event Name :Wave , Parameters :\n Key : wave, Value : 3\n Key : won, Value : True"));
    game::AnalyticsManager::OnLevelFinish(game::AnalyticsManager::EndType::Fail);
    EXPECT_TRUE(Log::Contains("Level index:1, End type:Fail"));
}

TEST_F(PlatformWrappers, NotificationsScheduleOnPauseReplaceAndCancelOnResume) {
    engine::LocalNotifications& device = PlatformServices::Current().GetNotifications();
    const auto now = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
    // Freezing the device clock makes the fire time exact, so it can be compared for equality: the
    // first reminder is due 240 minutes after this instant.
    device.SetFixedNow(now);
    // True stands for pausing or quitting, false for coming back.
    engine::Event<bool> quitOrPause;
    game::NotificationManager::Initialize(quitOrPause);
    game::NotificationManager::Initialize(quitOrPause);  // again: still one subscription

    quitOrPause.Raise(true);
    // The asset cache may be emptied while the game runs (another content
    // folder); the next pause still reads the reminders, not freed memory.
    engine::Resources::ClearCache();
    quitOrPause.Raise(true);
    // Two pauses with three reminders give 6. Had the second Initialize subscribed again, each
    // pause would schedule twice and the count would be 12.
    EXPECT_EQ(device.ScheduleCount(), 6) << "three reminders, scheduled twice";
    // An ASSERT and not an EXPECT, because the loop below indexes three entries.
    ASSERT_EQ(device.Pending().size(), 3u) << "the second schedule replaced the first";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(device.Pending()[i].id, i);
        EXPECT_TRUE(Log::Contains("Notification " + std::to_string(i) + " scheduled for "));
    }
    EXPECT_EQ(device.Pending()[0].title, "Your village is waiting");
    EXPECT_EQ(device.Pending()[0].fireTime, now + std::chrono::minutes(240));
    // Neither the repeated Initialize nor the repeated scheduling may add a second channel.
    ASSERT_EQ(device.Channels().size(), 1u);
    EXPECT_EQ(device.Channels()[0].description, "Generic notifications");
    EXPECT_EQ(device.Pending()[0].channelId, device.Channels()[0].id);

    quitOrPause.Raise(false);
    EXPECT_TRUE(device.Pending().empty());
}

// Fresh means no "Review" flag and the level index still at its starting value. The two runs end
// at 249.5 s and 250.5 s, on either side of the limit.
TEST_F(PlatformWrappers, FreshInstallAsksForAReviewOnceAfter250Seconds) {
    engine::StoreReview& store = PlatformServices::Current().GetStoreReview();
    game::ReviewManager::Initialize(*host);
    Run(249.5f);
    EXPECT_FALSE(game::ReviewManager::ReviewRequested());
    EXPECT_EQ(store.RequestCount(), 0);
    Run(1);
    EXPECT_TRUE(game::ReviewManager::ReviewRequested());
    EXPECT_EQ(engine::Preferences::Current().GetInt("Review"), 1);
    EXPECT_EQ(store.RequestCount(), 1);
    EXPECT_EQ(store.LaunchCount(), 1);
    // Matches up to the decimal point, which fixes the whole second and leaves the fraction open.
    EXPECT_TRUE(Log::Contains("Review Requested @250."));
    Run(600);
    EXPECT_EQ(store.RequestCount(), 1);
}

// The flag has to be stored before Initialize. The 600 s run passes both the 250 s and the 50 s
// waits, so silence here means that the flag held the request back.
TEST_F(PlatformWrappers, RelaunchWithTheFlagNeverAsks) {
    engine::Preferences::Current().SetInt("Review", 1);  // saved by an earlier launch
    game::ReviewManager::Initialize(*host);
    Run(600);
    EXPECT_EQ(PlatformServices::Current().GetStoreReview().RequestCount(), 0);
    EXPECT_FALSE(Log::Contains("Review Requested"));
}

// With level index 2 the wait is 50 s instead of 250 s; the checks fall at 49.5 s and 50.5 s.
TEST_F(PlatformWrappers, LaterLevelsAskAfter50Seconds) {
    game::DataManager::SetCurrentLevelIndex(2);
    game::ReviewManager::Initialize(*host);
    Run(49.5f);
    EXPECT_FALSE(game::ReviewManager::ReviewRequested());
    Run(1);
    EXPECT_TRUE(game::ReviewManager::ReviewRequested());
}

// Calls RequestReview directly, without the timer and without running a frame. A failed request
// must stop the flow before the launch step.
TEST_F(PlatformWrappers, ReviewFlowErrorsAreLogged) {
    engine::StoreReview& store = PlatformServices::Current().GetStoreReview();
    store.FailRequestWith(engine::ReviewError::Unavailable);
    game::ReviewManager::RequestReview(host);
    EXPECT_TRUE(Log::Contains("Review Request ErrorUnavailable", LogLevel::Warning));
    EXPECT_EQ(store.LaunchCount(), 0);
    EXPECT_TRUE(game::ReviewManager::ReviewRequested()) << "asked once per install, even when it failed";

    // Clearing the request error lets the second call get as far as the launch. It does so
    // although ReviewRequested is already true, so that flag does not block a direct call.
    store.FailRequestWith(engine::ReviewError::None);
    store.FailLaunchWith(engine::ReviewError::LaunchFailed);
    game::ReviewManager::RequestReview(host);
    EXPECT_TRUE(Log::Contains("Review Launch Error : LaunchFailed", LogLevel::Warning));
}

TEST_F(PlatformWrappers, HapticsOffPlayNothingAndKeepTheLastTime) {
    engine::Haptics& device = PlatformServices::Current().GetHaptics();
    game::HapticManager::Initialize();
    EXPECT_TRUE(device.IsInitialized());
    game::HapticManager::SetHapticsActive(false);
    Run(1);
    game::HapticManager::GenerateHaptic(game::PresetType::MediumImpact);
    game::HapticManager::GenerateHapticWithInterval(game::PresetType::MediumImpact, 0.12f);
    EXPECT_TRUE(device.Played().empty());
    // Infinite means that nothing has been played yet. Calls made while haptics are off must not
    // record a time, or they would delay the first real one.
    EXPECT_TRUE(std::isinf(game::HapticManager::LastHapticTime()));

    game::HapticManager::SetHapticsActive(true);
    game::HapticManager::GenerateHapticWithInterval(game::PresetType::MediumImpact, 0.12f);
    EXPECT_FLOAT_EQ(game::HapticManager::LastHapticTime(), 1.0f);
    // Frames are run directly because Run works in quarter seconds and would round 0.05 s down to
    // no frame at all. At 1.05 s only 0.05 s have passed since the last haptic, less than 0.12, so
    // the next call is dropped. At 1.15 s the gap is 0.15 s and Selection plays.
    rt.Frame(0.05f);
    game::HapticManager::GenerateHapticWithInterval(game::PresetType::MediumImpact, 0.12f);
    rt.Frame(0.1f);
    game::HapticManager::GenerateHapticWithInterval(game::PresetType::Selection, 0.12f);
    // The plain call has no interval, so it plays in the same frame as Selection.
    game::HapticManager::GenerateHaptic(game::PresetType::HeavyImpact);
    const std::vector<engine::HapticPreset> expected = {game::PresetType::MediumImpact, game::PresetType::Selection,
                                                        game::PresetType::HeavyImpact};
    EXPECT_EQ(device.Played(), expected);
}

TEST_F(PlatformWrappers, PublisherSdkReportsReadyOnce) {
    engine::PublisherSdk& now = PlatformServices::Current().GetPublisherSdk();
    int readyCount = 0;
    // Subscribed before Initialize, since with no delay set the SDK is ready by the time that call
    // returns.
    now.OnReady.Subscribe([&] { ++readyCount; });
    now.Initialize();
    now.Initialize();
    EXPECT_TRUE(now.IsReady());
    EXPECT_EQ(readyCount, 1);

    auto delayed = std::make_unique<engine::PublisherSdk>();
    delayed->readyDelaySeconds = 2;
    // Taken before the move, because the unique_ptr is empty once Install has the object.
    engine::PublisherSdk& sdk = *delayed;
    PlatformServices::Current().Install(std::move(delayed));
    int delayedCount = 0;
    sdk.OnReady.Subscribe([&] { ++delayedCount; });
    sdk.Initialize();
    rt.GetTime().timeScale = 0;  // real time, not game time, counts
    // 8 frames make 1.6 s and 4 more make 2.4 s, well clear of the 2 s delay on both sides. The
    // last 10 frames show that the event is not raised again.
    rt.RunFrames(8, 0.2f);
    EXPECT_FALSE(sdk.IsReady());
    rt.RunFrames(4, 0.2f);
    EXPECT_TRUE(sdk.IsReady());
    rt.RunFrames(10, 0.2f);
    EXPECT_EQ(delayedCount, 1);
}

}  // namespace
