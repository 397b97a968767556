/*
 * Builds pieces of the game's interface in code and checks how they behave over stepped frames:
 * pop-ups, the black screen between scenes, the connection notice, the settings switches, button
 * feedback, the level end panel and the loading bar. Small builder functions create objects
 * switched off, assign their references and, where needed, activate them, so components start
 * fully wired. Timed effects are sampled before, during and after their expected span, which makes
 * the durations part of what is tested. The saved data, the time scale and the platform services
 * are reached through static calls, so tests set the values they depend on before building or
 * acting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CanvasFixture.h"
#include "CodeSceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/managers/DataManager.h"
#include "game/managers/LevelManager.h"
#include "game/ui/ButtonFeedback.h"
#include "game/ui/ToggleButton.h"
#include "game/ui/UILevelEnd.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIOverlay.h"
#include "game/ui/UIPopUp.h"
#include "game/ui/UISettings.h"

using namespace game;

namespace {

using testing_game::MakeRect;

// At 0.02 s a frame there are 50 frames in a second, so one frame of slack in the timings below is
// 0.02 s.
constexpr float kFrame = 0.02f;

engine::GameObject* MakeCanvas(engine::Scene& scene) {
    engine::GameObject* root = scene.CreateObject("Canvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    return root;
}

// A pop-up whose root holds the canvas group and whose panel scales.
struct PopUpParts {
    UIPopUp* popUp = nullptr;
    // This group sits on the pop-up's root, so tests read its object's active state as well as its
    // alpha.
    engine::CanvasGroup* group = nullptr;
    engine::Transform* panel = nullptr;
};

// The pop-up is returned with its root still off; ShowPopUp is what switches it on.
PopUpParts MakePopUp(engine::Scene& scene, engine::GameObject* parent) {
    PopUpParts parts;
    engine::GameObject* root = MakeRect(scene, "Pop-Up", parent);
    root->SetActive(false);
    parts.group = root->AddComponent<engine::CanvasGroup>();
    parts.panel = &MakeRect(scene, "Panel", root)->GetTransform();
    parts.popUp = root->AddComponent<UIPopUp>();
    parts.popUp->canvasGroup = parts.group;
    parts.popUp->groupTransform = parts.panel;
    return parts;
}

// The overlay's black screen, text and connection notice.
UIOverlay* MakeOverlay(engine::Scene& scene) {
    engine::GameObject* canvas = MakeCanvas(scene);
    engine::GameObject* object = MakeRect(scene, "Overlay", canvas);
    object->SetActive(false);
    auto* overlay = object->AddComponent<UIOverlay>();
    engine::GameObject* blackout = MakeRect(scene, "Blackout", object);
    // The blackout has its own switch, so activating the overlay at the end does not bring up a
    // black screen.
    blackout->SetActive(false);
    // The image stays opaque black; the fades the tests measure are in the alpha of the canvas
    // group on the same object.
    blackout->AddComponent<engine::Image>()->color = {0, 0, 0, 1};
    overlay->blackoutCanvasGroup = blackout->AddComponent<engine::CanvasGroup>();
    engine::GameObject* text = MakeRect(scene, "Blackout Text", blackout);
    overlay->blackoutTextCanvasGroup = text->AddComponent<engine::CanvasGroup>();
    overlay->blackoutText = text->AddComponent<engine::Text>();
    overlay->noInternetPopUp = MakePopUp(scene, object).popUp;
    object->SetActive(true);
    return overlay;
}

class UIShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        // The time scale is set through a static call, and one test here sets it to 0 without
        // putting it back, so it is reset before each test.
        engine::Time::SetTimeScale(1);
    }
    void RunFor(float seconds) {
        // The small margin keeps float rounding from adding a frame. For 0.1 s the loop runs at 0,
        // 0.02, 0.04, 0.06 and 0.08, then stops at about 0.1 even if the sum falls slightly short,
        // which makes 5 frames.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) rt.Frame(kFrame);
    }
    engine::Runtime rt;
};

// --- Pop-ups -------------------------------------------------------------------

TEST_F(UIShellTest, PopUpOpensAndClosesOnRealTimeWhateverTheTimeScale) {
    for (const float timeScale : {1.0f, 0.25f, 0.0f}) {
        SCOPED_TRACE("time scale " + std::to_string(timeScale));
        // Each time scale gets its own runtime and pop-up, so no half-finished animation passes
        // from one case to the next.
        engine::Runtime runtime;
        PopUpParts p = MakePopUp(runtime.ActiveScene(), MakeCanvas(runtime.ActiveScene()));
        engine::Time::SetTimeScale(timeScale);
        // RunFor steps the fixture's runtime, so the local one needs a stepper of its own.
        auto run = [&](float seconds) {
            for (float t = 0; t < seconds - 1e-4f; t += kFrame) runtime.Frame(kFrame);
        };

        p.popUp->ShowPopUp(0.1f);
        EXPECT_TRUE(p.group->GetGameObject().IsActiveSelf()) << "the root shows at once";
        EXPECT_FLOAT_EQ(p.group->alpha, 0);
        EXPECT_FLOAT_EQ(p.panel->LocalScale().x, 0);
        // The samples fall 0.1, 0.3 and 0.4 s after the call. With a delay of 0.1 s, the fade must
        // still be under way 0.2 s after it starts and be complete by about 0.3 s. The same
        // numbers have to hold at a time scale of 0, where an animation on scaled time would not
        // move.
        run(0.1f);
        EXPECT_FALSE(p.popUp->IsShowing()) << "still waiting on its delay";
        run(0.2f);
        EXPECT_GT(p.group->alpha, 0.1f);
        EXPECT_LT(p.group->alpha, 0.99f);
        EXPECT_FALSE(p.popUp->IsShowing()) << "fading in is not showing";
        run(0.1f);
        EXPECT_TRUE(p.popUp->IsShowing());
        EXPECT_FLOAT_EQ(p.group->alpha, 1);
        EXPECT_NEAR(p.panel->LocalScale().x, 1, 1e-4f);

        // Hiding ends IsShowing while the root is still on, so the two answer different questions:
        // IsShowing means fully open, while the active root means something may still be visible.
        p.popUp->HidePopUp();
        run(0.1f);
        EXPECT_FALSE(p.popUp->IsShowing());
        EXPECT_TRUE(p.group->GetGameObject().IsActiveSelf()) << "hidden only when the fade ends";
        run(0.2f);
        EXPECT_FALSE(p.group->GetGameObject().IsActiveSelf());
        EXPECT_NEAR(p.panel->LocalScale().x, 0, 1e-4f);
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(UIShellTest, ShowingAgainDuringTheHideKeepsThePopUpOpen) {
    PopUpParts p = MakePopUp(rt.ActiveScene(), MakeCanvas(rt.ActiveScene()));
    p.popUp->ShowPopUp(0);
    RunFor(0.3f);
    p.popUp->HidePopUp();
    RunFor(0.1f);
    p.popUp->ShowPopUp(0);
    // By the end, 0.5 s have passed since the hide began, longer than the 0.3 s in which a hide
    // finishes in the test above. A fade-out that was not cancelled would have switched the root
    // off by now.
    RunFor(0.4f);
    EXPECT_TRUE(p.popUp->IsShowing()) << "the old fade-out must not switch the root off";
}

// --- Black screen ----------------------------------------------------------------

class BlackoutHandOverTest : public UIShellTest {
protected:
    void SetUp() override {
        // This override replaces the base version, so the log and time scale resets have to be
        // called explicitly.
        UIShellTest::SetUp();
        auto loader = std::make_unique<testing_game::CodeSceneLoader>();
        // The loader runs this function when the scene is loaded, so a load or reload produces a
        // newly built overlay.
        loader->scenes["Game Scene"] = [](engine::Scene& s) { MakeOverlay(s); };
        rt.SetSceneLoader(std::move(loader));
    }
    // Looks the overlay up on each call instead of keeping a pointer, because a reload replaces
    // the object.
    UIOverlay* Overlay() { return rt.FindObjectOfType<UIOverlay>(); }
};

TEST_F(BlackoutHandOverTest, ReloadEndsOnABlackScreenThatFadesOutWithItsTextOnce) {
    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    rt.Frame(kFrame);
    EXPECT_FALSE(Overlay()->IsBlackoutShown()) << "a fresh store holds no hand-over";

    // What the skip-to-next-level quest does: store, cover, reload once black.
    DataManager::SetBlackoutFadeOutDelay(0.75f);
    // The delay and the text go through the saved data because the overlay that covers the screen
    // does not survive the reload; the new scene's overlay reads them when it starts.
    DataManager::SetBlackoutString("Day 2");
    bool isCovered = false;
    // Passing false leaves the screen black once it is covered. The fade-out is then left to the
    // overlay of the reloaded scene, which takes its delay from the saved data.
    Overlay()->ShowBlackoutEffect([&] {
        isCovered = true;
        LevelManager::ReloadScene();
    }, 0.75f, false, "Day 2");
    float coveredAfter = 0;
    // Steps until the callback has run, and gives up after 1 s so that a callback that does not
    // come fails the assertion below. The time is added after each frame, so it includes the frame
    // in which the callback ran; the tolerance of 0.03 s allows for one frame either way.
    for (; !isCovered && coveredAfter < 1; coveredAfter += kFrame) rt.Frame(kFrame);
    ASSERT_TRUE(isCovered);
    EXPECT_NEAR(coveredAfter, 0.5f, 0.03f) << "the black screen takes half a second to cover";

    rt.Frame(kFrame);  // the new scene's overlay starts
    // The overlay has to be fetched after the reload, since the earlier one belonged to the old
    // scene.
    UIOverlay* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->IsBlackoutShown());
    EXPECT_FLOAT_EQ(overlay->blackoutCanvasGroup->alpha, 1);
    EXPECT_TRUE(overlay->blackoutTextCanvasGroup->GetGameObject().IsActiveSelf());
    EXPECT_EQ(overlay->blackoutText->text, "Day 2");
    EXPECT_FLOAT_EQ(DataManager::BlackoutFadeOutDelay(), 0) << "cleared once played";
    EXPECT_EQ(DataManager::BlackoutString(), "");

    // The samples fall 0.7, 1.3 and 1.9 s into the stored delay of 0.75 s and the fade after it:
    // first still black, then partly faded, then gone. The fade must therefore still be running
    // about 0.55 s after it starts and be over by about 1.15 s.
    RunFor(0.7f);
    EXPECT_FLOAT_EQ(overlay->blackoutCanvasGroup->alpha, 1) << "waits its delay";
    RunFor(0.6f);
    EXPECT_GT(overlay->blackoutCanvasGroup->alpha, 0);
    EXPECT_LT(overlay->blackoutCanvasGroup->alpha, 1);
    RunFor(0.6f);
    EXPECT_FALSE(overlay->IsBlackoutShown());
    EXPECT_FALSE(overlay->blackoutCanvasGroup->GetGameObject().IsActiveSelf());

    // The hand-over was cleared when it was played, so this reload starts from a zero delay and an
    // empty text. If it were left in the store, the black screen would come back at this start
    // too.
    LevelManager::ReloadScene();
    rt.Frame(kFrame);
    EXPECT_FALSE(Overlay()->IsBlackoutShown()) << "a later start shows no black screen";
}

TEST_F(BlackoutHandOverTest, BlackoutWithFadeOutClearsOnItsOwnAndHidesItsTextWhenEmpty) {
    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    rt.Frame(kFrame);
    UIOverlay* overlay = Overlay();
    // A counter is used instead of a flag, so a callback that ran again during the fade-out would
    // be noticed.
    int calls = 0;
    engine::Time::SetTimeScale(0);  // a paused game still finishes its transition
    overlay->ShowBlackoutEffect([&] { ++calls; }, 0.2f, true, "");
    // Half a second to cover the screen, plus one frame of slack. The callback is due at full
    // black, before the 0.2 s wait and the fade-out that follow.
    RunFor(0.52f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(overlay->blackoutTextCanvasGroup->GetGameObject().IsActiveSelf());
    // After the 0.2 s wait this leaves about 0.6 s for the fade-out to finish and switch the
    // screen off.
    RunFor(0.8f);
    EXPECT_FALSE(overlay->IsBlackoutShown());
    EXPECT_EQ(calls, 1);
}

TEST_F(BlackoutHandOverTest, BlackScreenIsOpaqueAgainAfterAnEarlierFadeLeftItTransparent) {
    // How far the earlier fade-out had gone when the screen is called again.
    const float earlierFadeSeconds[] = {0.1f, 0.4f, 2.0f};
    for (const float earlier : earlierFadeSeconds) {
        SCOPED_TRACE("earlier fade-out for " + std::to_string(earlier) + " s");
        // Loading the scene in every pass gives each case a new overlay, so what an earlier case
        // left behind has no part in it.
        ASSERT_TRUE(rt.LoadScene("Game Scene"));
        rt.Frame(kFrame);
        UIOverlay* overlay = Overlay();
        overlay->FadeoutBlackoutEffect(0, 0.5f, "");
        RunFor(earlier);

        // Starts a second fade-out over whatever the first has left, and the checks follow without
        // a frame in between. The call itself must switch the screen on and put its alpha back to
        // 1, or the fade would begin from a half-transparent screen.
        overlay->FadeoutBlackoutEffect(0.3f, 0.5f, "Morning");
        EXPECT_TRUE(overlay->IsBlackoutShown());
        EXPECT_FLOAT_EQ(overlay->blackoutCanvasGroup->alpha, 1) << "a fade-out starts from black";
        // Gives the second fade-out time to play, so the cover below starts from the alpha it
        // leaves behind and has to bring it back up to 1.
        RunFor(1.0f);

        bool isCovered = false;
        overlay->ShowBlackoutEffect([&] { isCovered = true; }, 0, false, "");
        RunFor(0.52f);
        ASSERT_TRUE(isCovered);
        EXPECT_TRUE(overlay->IsBlackoutShown());
        EXPECT_FLOAT_EQ(overlay->blackoutCanvasGroup->alpha, 1) << "covered means opaque";
    }
}

// A blackout asked for while another is still fading in keeps the first one's
// transition: both run once the screen is black, in the order they were asked
// for; and a fade-out that cuts a fade-in short still runs what it waited for.
TEST_F(BlackoutHandOverTest, ABlackoutStartedOverAnotherKeepsTheFirstOnesTransition) {
    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    rt.Frame(kFrame);
    UIOverlay* overlay = Overlay();
    // Records the order of the callbacks as well as their number, so a lost, repeated or swapped
    // one changes the list.
    std::vector<int> ran;
    overlay->ShowBlackoutEffect([&] { ran.push_back(1); }, 0, false, "");
    // At 0.2 s the first cover, which takes half a second, is still fading in, so its callback has
    // not run yet.
    RunFor(0.2f);
    overlay->ShowBlackoutEffect([&] { ran.push_back(2); }, 0, false, "");
    // This ends 0.8 s after the first request and 0.6 s after the second, so there is time enough
    // even if the second request starts the half-second cover over again.
    RunFor(0.6f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    RunFor(1.0f);
    EXPECT_EQ(ran.size(), 2u) << "each runs once";

    overlay->ShowBlackoutEffect([&] { ran.push_back(3); }, 0, false, "");
    RunFor(0.1f);
    // The third callback is still waiting after 0.1 s. No frame runs before the next check, so
    // this call must run it itself, and the later count of 3 shows that it is not run again.
    overlay->FadeoutBlackoutEffect(0, 0.5f, "");
    EXPECT_EQ(ran.back(), 3);
    RunFor(1.0f);
    EXPECT_EQ(ran.size(), 3u);
}

// --- Connection notice ------------------------------------------------------------

TEST_F(UIShellTest, ConnectionNoticeFollowsReachabilityWithoutBlockingTouches) {
    // The connection is forced off before the overlay exists, so its first check sees no network
    // whatever the machine's own state is.
    engine::NetworkReachability::Current().SetOverride(false);
    UIOverlay* overlay = MakeOverlay(rt.ActiveScene());
    UIPopUp* notice = overlay->noInternetPopUp.Get();
    // The samples at 0.9 s and 1.1 s lie on either side of the first check at 1 s. The further 0.3
    // s below is for the pop-up's fade, since IsShowing becomes true only when that ends.
    RunFor(0.9f);
    EXPECT_FALSE(overlay->IsNoInternetNoticeShown()) << "the first check comes after a second";
    RunFor(0.2f);
    EXPECT_TRUE(overlay->IsNoInternetNoticeShown());
    RunFor(0.3f);
    EXPECT_TRUE(notice->IsShowing());
    // The notice may stay up for as long as the connection is gone, so it must let touches through
    // to what lies beneath it.
    EXPECT_FALSE(notice->canvasGroup->blocksRaycasts);

    engine::NetworkReachability::Current().SetOverride(true);
    // Leaves time for a later check to see the connection return and for the notice to fade out,
    // which is what finally switches its root off.
    RunFor(3.0f);
    EXPECT_FALSE(overlay->IsNoInternetNoticeShown());
    EXPECT_FALSE(notice->GetGameObject().IsActiveSelf());
}

TEST(NetworkReachabilityTest, RouteTablesCountOnlyUsableRoutesBeyondLoopback) {
    // These are the tab-separated columns of Linux's /proc/net/route. Passing the tables as text
    // keeps the result independent of the machine's own routes.
    const std::string v4Header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    struct Case {
        const char* name;
        std::string table;
        // Selects the parser, because the two layouts differ: the IPv6 rows have no header line
        // and name the interface last, while the IPv4 rows name it first.
        bool isIpv6;
        bool expected;
    };
    // One usable route on an interface other than loopback is enough. Empty text, a lone header
    // and unreadable lines must give false without failing. The IPv4 row that counts has 0003
    // under Flags, while the one named as down has 0000.
    const Case cases[] = {
        {"empty", "", false, false},
        {"header only", v4Header, false, false},
        {"default route on eth0", v4Header + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", false, true},
        {"loopback only", v4Header + "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n", false, false},
        {"route that is down", v4Header + "wlan0\t000200C0\t00000000\t0000\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", false, false},
        {"garbage", "not a route table\n\x01\x02 zz\n", false, false},
        {"v6 loopback and reject",
         "00000000000000000000000000000001 80 00000000000000000000000000000000 00 "
         "00000000000000000000000000000000 00000000 00000002 00000000 80200001       lo\n"
         "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
         "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200     eth0\n",
         true, false},
        {"v6 route on eth0",
         "fe800000000000000000000000000000 40 00000000000000000000000000000000 00 "
         "00000000000000000000000000000000 00000100 00000002 00000000 00000001     eth0\n",
         true, true},
    };
    for (const Case& c : cases) {
        const bool found = c.isIpv6 ? engine::NetworkReachability::HasIpv6RouteBeyondLoopback(c.table)
                                    : engine::NetworkReachability::HasIpv4RouteBeyondLoopback(c.table);
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

TEST(NetworkReachabilityTest, OverrideWinsAndClearingItAsksTheSystemAgain) {
    engine::Runtime rt;
    engine::NetworkReachability& net = engine::NetworkReachability::Current();
    // Forcing the answer both ways shows that the override decides, because the machine's real
    // state can agree with only one of them.
    net.SetOverride(false);
    EXPECT_FALSE(net.IsReachable());
    net.SetOverride(true);
    EXPECT_TRUE(net.IsReachable());
    // An empty optional removes the override, which is different from setting it to false: false
    // would keep reporting no network.
    net.SetOverride(std::nullopt);
    EXPECT_FALSE(net.Override().has_value());
    (void)net.IsReachable();  // the machine's own answer; it must simply not fail
}

// --- Settings ---------------------------------------------------------------------

class SettingsTest : public UIShellTest {
protected:
    // MakeSettings calls this while the panel above is switched off, so the toggle does not start
    // before its images, knob and end places are assigned.
    ToggleButton* MakeToggle(engine::GameObject* parent, const std::string& name) {
        engine::Scene& s = rt.ActiveScene();
        engine::GameObject* go = MakeRect(s, name, parent);
        auto* toggle = go->AddComponent<ToggleButton>();
        toggle->toggleMainImage = go->AddComponent<engine::Image>();
        toggle->toggleMainOn = {"roundedBox", {0.3f, 0.8f, 0.4f, 1}};
        toggle->toggleMainOff = {"roundedBox", {0.5f, 0.5f, 0.5f, 1}};
        toggle->toggleKnob = &MakeRect(s, "Knob", go)->GetTransform();
        engine::GameObject* on = MakeRect(s, "On", go);
        // The On and Off objects carry no image; they just mark where the knob goes, 40 units to
        // either side of the centre.
        on->GetComponent<engine::RectTransform>()->anchoredPosition = {40, 0};
        engine::GameObject* off = MakeRect(s, "Off", go);
        off->GetComponent<engine::RectTransform>()->anchoredPosition = {-40, 0};
        toggle->knobOnPosition = &on->GetTransform();
        toggle->knobOffPosition = &off->GetTransform();
        return toggle;
    }
    UISettings* MakeSettings(bool isSoundAlsoMusic) {
        engine::GameObject* canvas = MakeCanvas(rt.ActiveScene());
        engine::GameObject* go = MakeRect(rt.ActiveScene(), "Settings", canvas);
        go->SetActive(false);
        auto* settings = go->AddComponent<UISettings>();
        settings->soundToggle = MakeToggle(go, "Sound");
        settings->musicToggle = MakeToggle(go, "Music");
        settings->hapticToggle = MakeToggle(go, "Vibration");
        // Decides whether pressing the sound switch also changes the music setting. It is set
        // before the panel is activated, like the toggles.
        settings->isSoundToggleAlsoEffectTheMusicSettings = isSoundAlsoMusic;
        go->SetActive(true);
        // One frame lets the toggles take up the saved settings before a test reads or presses
        // them.
        rt.Frame(kFrame);
        return settings;
    }
    // A toggle changes on pointer down, so no release is needed, and calling the handler directly
    // leaves out hit testing.
    static void Press(ToggleButton& t) { t.OnPointerDown(engine::PointerEventData{}); }
};

TEST_F(SettingsTest, TogglesShowTheSavedSettingsOnTheirFirstFrame) {
    struct Case {
        bool sound, music, vibration;
    };
    // Sound and music differ in both cases, so a panel that mixed those two up would fail. Every
    // value also flips between the cases, so a toggle that ignored the saved setting could not
    // pass both.
    for (const Case c : {Case{true, false, true}, Case{false, true, false}}) {
        engine::Runtime runtime;
        DataManager::SetSound(c.sound);
        DataManager::SetMusic(c.music);
        DataManager::SetVibration(c.vibration);
        engine::GameObject* canvas = MakeCanvas(runtime.ActiveScene());
        engine::GameObject* go = MakeRect(runtime.ActiveScene(), "Settings", canvas);
        go->SetActive(false);
        auto* settings = go->AddComponent<UISettings>();
        // These toggles are given no images, knob or end places, so showing the saved value must
        // work without them.
        settings->soundToggle = MakeRect(runtime.ActiveScene(), "S", go)->AddComponent<ToggleButton>();
        settings->musicToggle = MakeRect(runtime.ActiveScene(), "M", go)->AddComponent<ToggleButton>();
        settings->hapticToggle = MakeRect(runtime.ActiveScene(), "V", go)->AddComponent<ToggleButton>();
        go->SetActive(true);
        runtime.Frame(kFrame);
        EXPECT_EQ(settings->soundToggle->Value(), c.sound);
        EXPECT_EQ(settings->musicToggle->Value(), c.music);
        EXPECT_EQ(settings->hapticToggle->Value(), c.vibration);
    }
}

TEST_F(SettingsTest, SoundCarriesMusicAlongAndTheMusicSwitchShowsIt) {
    UISettings* settings = MakeSettings(true);
    // The presses below are expected to switch from on to off, so the test stops here if either
    // toggle starts in the other state.
    ASSERT_TRUE(settings->soundToggle->Value());
    ASSERT_TRUE(settings->musicToggle->Value());

    Press(*settings->soundToggle);
    EXPECT_FALSE(DataManager::Sound());
    EXPECT_FALSE(DataManager::Music());
    EXPECT_FALSE(settings->musicToggle->Value()) << "the music switch must not keep showing on";
    EXPECT_EQ(settings->musicToggle->toggleMainImage->color, settings->musicToggle->toggleMainOff.color);

    // Music was switched off along with sound, so this press turns it on again. Sound must stay
    // off: the link runs from sound to music and not back.
    Press(*settings->musicToggle);
    EXPECT_TRUE(DataManager::Music());
    EXPECT_FALSE(DataManager::Sound()) << "music alone leaves sound alone";

    // The saved values change at the press, but the knob slides, so its place is read after 0.2 s
    // and with a tolerance of half a unit.
    RunFor(0.2f);
    const engine::Transform& knob = *settings->soundToggle->toggleKnob;
    EXPECT_NEAR(knob.LocalPosition().x, -40, 0.5f) << "the knob slid to the off place";
}

TEST_F(SettingsTest, SoundAloneWhenTheSettingSaysSoAndVibrationSwitchesHaptics) {
    UISettings* settings = MakeSettings(false);
    Press(*settings->soundToggle);
    EXPECT_FALSE(DataManager::Sound());
    EXPECT_TRUE(DataManager::Music());
    EXPECT_TRUE(settings->musicToggle->Value());

    engine::Haptics& haptics = engine::PlatformServices::Current().GetHaptics();
    // The switch has to reach both the saved setting and the haptics service, and the second press
    // has to bring both back.
    Press(*settings->hapticToggle);
    EXPECT_FALSE(DataManager::Vibration());
    EXPECT_FALSE(haptics.IsEnabled());
    Press(*settings->hapticToggle);
    EXPECT_TRUE(DataManager::Vibration());
    EXPECT_TRUE(haptics.IsEnabled());
}

// --- Small widgets ------------------------------------------------------------------

TEST_F(UIShellTest, ButtonThatIsNotUsableNeitherScalesNorVibrates) {
    engine::Haptics& haptics = engine::PlatformServices::Current().GetHaptics();
    for (const bool isUsable : {true, false}) {
        SCOPED_TRACE(isUsable ? "usable" : "not usable");
        // The service keeps a list of what it has played. Without clearing it, the pass for the
        // unusable button would still find the effects of the usable one.
        haptics.ClearPlayed();
        engine::GameObject* canvas = MakeCanvas(rt.ActiveScene());
        engine::GameObject* go = MakeRect(rt.ActiveScene(), "Button", canvas);
        go->AddComponent<engine::Image>();
        auto* button = go->AddComponent<engine::Button>();
        button->interactable = isUsable;
        auto* feedback = go->AddComponent<ButtonFeedback>();

        // The handler is called directly, so the feedback component itself has to look at the
        // button's interactable flag; no event system filters the press beforehand.
        feedback->OnPointerDown(engine::PointerEventData{});
        RunFor(0.2f);
        // A usable button grows to 1.1 and plays one effect on the press. The release adds a
        // second effect and returns the scale to 1, so the list checked below also fixes their
        // order.
        EXPECT_NEAR(go->GetTransform().LocalScale().x, isUsable ? 1.1f : 1.0f, 1e-4f);
        EXPECT_EQ(haptics.Played().size(), isUsable ? 1u : 0u);
        feedback->OnPointerUp(engine::PointerEventData{});
        RunFor(0.2f);
        EXPECT_NEAR(go->GetTransform().LocalScale().x, 1.0f, 1e-4f);
        if (isUsable)
            EXPECT_EQ(haptics.Played(), (std::vector<engine::HapticPreset>{engine::HapticPreset::MediumImpact,
                                                                            engine::HapticPreset::Selection}));
        else
            EXPECT_TRUE(haptics.Played().empty());
    }
}

TEST_F(UIShellTest, LevelEndShowsTheRightPanelAndLoadingBarHoldsItsRange) {
    engine::GameObject* canvas = MakeCanvas(rt.ActiveScene());
    engine::GameObject* go = MakeRect(rt.ActiveScene(), "Level End", canvas);
    go->SetActive(false);
    auto* end = go->AddComponent<UILevelEnd>();
    end->successPanel = MakeRect(rt.ActiveScene(), "Success", go);
    end->failPanel = MakeRect(rt.ActiveScene(), "Fail", go);
    end->successIconImage = MakeRect(rt.ActiveScene(), "Icon", end->successPanel.Get())->AddComponent<engine::Image>();
    // With a single entry in the list, whichever way an icon is picked the result is the star.
    end->successIcons = {{"star", {1, 0.8f, 0.2f, 1}}};
    // Both panels start off, so Show has to switch on the right one rather than merely hide the
    // other.
    end->successPanel->SetActive(false);
    end->failPanel->SetActive(false);
    go->SetActive(true);

    end->ShowPopUp(0);
    end->Show(true);
    EXPECT_TRUE(end->successPanel->IsActiveSelf());
    EXPECT_FALSE(end->failPanel->IsActiveSelf());
    EXPECT_EQ(end->successIconImage->icon, "star");
    RunFor(0.5f);
    EXPECT_NEAR(end->successIconImage->GetTransform().LocalScale().x, 1, 1e-3f);
    // Called with the success panel still open, so it must close that panel as well as open the
    // fail panel.
    end->Show(false);
    EXPECT_FALSE(end->successPanel->IsActiveSelf());
    EXPECT_TRUE(end->failPanel->IsActiveSelf()) << "without a death pop-up the fail panel shows";

    auto* loading = MakeRect(rt.ActiveScene(), "Loading", canvas)->AddComponent<UILoading>();
    loading->loadingBarFill = MakeRect(rt.ActiveScene(), "Fill", canvas)->AddComponent<engine::Image>();
    // A value inside the range is kept, 1.7 is cut to 1 and -2 is raised to 0, both in the bar's
    // fill and in what Progress returns. The first entry spells out std::pair because the list's
    // element type is deduced from it.
    for (const auto& [in, out] : {std::pair{0.4f, 0.4f}, {1.7f, 1.0f}, {-2.0f, 0.0f}}) {
        loading->SetProgress(in);
        EXPECT_FLOAT_EQ(loading->loadingBarFill->fillAmount, out);
        EXPECT_FLOAT_EQ(loading->Progress(), out);
    }
}

}  // namespace
