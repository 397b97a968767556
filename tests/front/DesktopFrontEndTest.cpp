/*
 * Runs the desktop front end offscreen and checks what its loop produces: the frame count, the
 * hook calls, the replayed input and the saved screenshot, also when the game quits early. Small
 * behaviours added to the runtime watch or end the loop from inside their Update. The remaining
 * tests open no window: they check the key mapping, and the limb angles and lying weight that
 * LimbPoser derives from animation states.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/front/DesktopFrontEnd.h"
#include "engine/front/FrontEndHooks.h"
#include "engine/front/LimbPoser.h"
#include "engine/world/animation/AnimatorPose.h"
#include "engine/input/InputService.h"
#include "tests/front/FrontFixture.h"

namespace engine::front {
namespace {

using namespace engine::front::testing;

// Counts the frames the window loop ran a behaviour's Update in.
class FrameCounter : public Behaviour {
public:
    int updates = 0;
    bool sawKey = false;

protected:
    void Update() override {
        ++updates;
        // Latched: one frame with the key held is enough, and later frames cannot clear it.
        if (InputService::Current().IsKeyHeld(Key::W)) sawKey = true;
    }
};

TEST(DesktopFrontEndTest, RunsFramesCallsHooksReplaysInputAndSavesTheLastFrame) {
    UseOffscreenGl();
    const std::string folder = std::string(TIDEHOLD_BINARY_DIR) + "/front-test/loop";
    // Clears out earlier runs, so a screenshot found later can only come from this one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string inputFile = folder + "/input.txt";
    // The temporary stream closes at the end of the statement, so the line is in the file before
    // Run reads it.
    std::ofstream(inputFile) << "0.02 key W down\n";

    Runtime runtime;
    IslandScene scene;
    scene.Build(runtime);
    auto* counter = runtime.CreateObject("Counter")->AddComponent<FrameCounter>();
    int started = 0, drawn = 0, stopped = 0;
    Vector2 seenSize{0, 0};
    FrontEndHooks::OnStart().push_back([&](Runtime&) { ++started; });
    FrontEndHooks::OnImGui().push_back([&](Runtime&, Vector2 size) { ++drawn, seenSize = size; });
    FrontEndHooks::OnStop().push_back([&] { ++stopped; });

    DesktopFrontEnd::Settings settings;
    settings.window.width = 320;
    settings.window.height = 200;
    settings.frames = 5;
    settings.screenshotFile = folder + "/last.png";
    settings.inputFile = inputFile;
    DesktopFrontEnd front;
    const int frames = front.Run(runtime, settings);
    // The hooks capture this test's locals by reference, so they come off before any check below
    // can leave the test. pop_back removes the right ones only as long as nothing was added after
    // them.
    FrontEndHooks::OnStart().pop_back();
    FrontEndHooks::OnImGui().pop_back();
    FrontEndHooks::OnStop().pop_back();

    EXPECT_EQ(frames, 5);
    EXPECT_EQ(counter->updates, 5);
    EXPECT_TRUE(counter->sawKey) << "the recorded key reached the game";
    EXPECT_EQ(started, 1);
    EXPECT_EQ(drawn, 5);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(seenSize, Vector2(320, 200));
    EXPECT_EQ(Camera::ScreenWidth(), 320) << "the camera knows the drawable size";
    const Picture shot = LoadPicture(folder + "/last.png");
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_EQ(shot.width, 320);
    // A blank or sea-only picture would also have the right size; the grass pixels show that the
    // scene itself was drawn.
    EXPECT_GT(Summarise(shot).green, 100);
}

TEST(DesktopFrontEndTest, StopsWhenTheGameAsksToQuit) {
    UseOffscreenGl();
    Runtime runtime;
    DesktopFrontEnd::Settings settings;
    settings.window.width = 64;
    settings.window.height = 64;
    // An upper bound, so a missed quit request ends in a failed comparison instead of an endless
    // loop.
    settings.frames = 1000;
    // Asked for before Run starts, so the loop has to notice it before its first frame and return
    // 0.
    runtime.RequestQuit();
    DesktopFrontEnd front;
    EXPECT_EQ(front.Run(runtime, settings), 0);
}

// Asks to quit on its third update, as the bot does when its task is done.
class QuitOnThirdUpdate : public Behaviour {
protected:
    void Update() override {
        // Comparing with == makes the request once. Updates 1 and 2 are followed by a drawn frame;
        // the third ends the run, which is why Run is expected to return 2.
        if (++_updates == 3) Runtime::Current().RequestQuit();
    }

private:
    int _updates = 0;
};

TEST(DesktopFrontEndTest, ARunTheGameEndsEarlyStillSavesItsScreenshot) {
    UseOffscreenGl();
    const std::string folder = std::string(TIDEHOLD_BINARY_DIR) + "/front-test/early-quit";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Runtime runtime;
    IslandScene scene;
    scene.Build(runtime);
    runtime.CreateObject("Quitter")->AddComponent<QuitOnThirdUpdate>();
    DesktopFrontEnd::Settings settings;
    settings.window.width = 160;
    settings.window.height = 100;
    settings.frames = 1000;
    // The loop stops long before frame 1000, so the picture cannot depend on reaching the last
    // allowed frame.
    settings.screenshotFile = folder + "/last.png";
    DesktopFrontEnd front;
    EXPECT_EQ(front.Run(runtime, settings), 2) << "two frames drawn before the quit";
    const Picture shot = LoadPicture(folder + "/last.png");
    ASSERT_FALSE(shot.IsEmpty()) << "the screenshot of the ending state is saved";
    EXPECT_EQ(shot.width, 160);
    EXPECT_GT(Summarise(shot).green, 100) << "it shows the scene";
}

TEST(DesktopFrontEndTest, KeysTheGameReadsAreMapped) {
    // Caps Lock checks that a key without a mapping comes out as Unknown. SDL places the scancode
    // of 0 after that of 9, not before 1, so the digit 0 is a case of its own.
    const std::vector<std::pair<int, Key>> cases = {
        {SDL_SCANCODE_W, Key::W},         {SDL_SCANCODE_A, Key::A},        {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_LEFT, Key::Left},   {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12},     {SDL_SCANCODE_SPACE, Key::Space}, {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_1, Key::Num1},      {SDL_SCANCODE_0, Key::Num0},     {SDL_SCANCODE_CAPSLOCK, Key::Unknown},
    };
    for (const auto& [scancode, key] : cases)
        EXPECT_EQ(DesktopFrontEnd::KeyFromScancode(scancode), key) << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
}

TEST(LimbPoserTest, WalkingSwingsOppositeLimbsTogetherAndIdleRests) {
    // A quarter into the cycle the swing is at its widest.
    const float leftArm = LimbPoser::SwingDegrees("Walk", 0.25f, true, false);
    // The first flag picks arm or leg, the second right or left: (true, true) is the right arm,
    // (false, false) the left leg.
    const float rightArm = LimbPoser::SwingDegrees("Walk", 0.25f, true, true);
    const float leftLeg = LimbPoser::SwingDegrees("Walk", 0.25f, false, false);
    const float rightLeg = LimbPoser::SwingDegrees("Walk", 0.25f, false, true);
    EXPECT_NEAR(leftArm, -rightArm, 1e-4f);
    EXPECT_NEAR(leftArm, rightLeg, 1e-4f) << "left arm with right leg";
    // Only the size of the swing is fixed here, 25 degrees, not which leg leads.
    EXPECT_NEAR(std::abs(leftLeg), 25, 1e-3f);
    EXPECT_GT(std::abs(LimbPoser::SwingDegrees("Run", 0.25f, false, false)), std::abs(leftLeg));
    EXPECT_EQ(LimbPoser::SwingDegrees("Idle", 0.25f, true, true), 0);
    // Both Chop checks use the same phase, so the left arm's 0 cannot be a moment when the stroke
    // happens to pass through rest.
    EXPECT_NE(LimbPoser::SwingDegrees("Chop", 0.2f, true, true), 0);
    EXPECT_EQ(LimbPoser::SwingDegrees("Chop", 0.2f, true, false), 0) << "only the right arm strikes";
}

TEST(LimbPoserTest, CarryingHoldsBothArmsOutWhileTheLegsWalk) {
    // Three different phases with exact equality: the arms must hold -75 degrees throughout, not
    // merely pass through it.
    for (float phase : {0.0f, 0.25f, 0.6f}) {
        EXPECT_EQ(LimbPoser::SwingDegrees("Carry Walk", phase, true, false), -75) << phase;
        EXPECT_EQ(LimbPoser::SwingDegrees("Carry Walk", phase, true, true), -75) << phase;
    }
    // The legs keep the plain walk's swing of 25 degrees.
    EXPECT_NEAR(std::abs(LimbPoser::SwingDegrees("Carry Walk", 0.25f, false, false)), 25, 1e-3f);
}

TEST(LimbPoserTest, LyingWeightFollowsTheCrossFadeIntoAndOutOfALyingState) {
    // Builds a pose with one layer. An empty next state with blend 0 means no cross-fade;
    // otherwise blend is the share of the next state.
    auto pose = [](const char* current, const char* next, float blend, float layerWeight = 1) {
        AnimatorPose p;
        AnimatorLayerPose layer;
        layer.currentState = current;
        layer.nextState = next;
        layer.blendWeight = blend;
        layer.layerWeight = layerWeight;
        p.layers.push_back(layer);
        return p;
    };
    EXPECT_EQ(LimbPoser::LyingWeight(pose("Idle", "", 0)), 0);
    EXPECT_EQ(LimbPoser::LyingWeight(pose("Injured Lying", "", 0)), 1);
    // Walk counts 0 and the lying state 1, so 0 * 0.7 + 1 * 0.3 = 0.3.
    EXPECT_NEAR(LimbPoser::LyingWeight(pose("Walk", "Injured Lying", 0.3f)), 0.3f, 1e-5f);
    // The other way round the lying state is fading out: 1 * 0.7 + 0 * 0.3 = 0.7.
    EXPECT_NEAR(LimbPoser::LyingWeight(pose("Injured Lying", "Idle", 0.3f)), 0.7f, 1e-5f);
    // The layer's own weight scales the result: 1 * 0.5 = 0.5.
    EXPECT_NEAR(LimbPoser::LyingWeight(pose("Injured Lying", "", 0, 0.5f)), 0.5f, 1e-5f);
    // The hero's death is not a lying state: its model is left alone.
    EXPECT_EQ(LimbPoser::LyingWeight(pose("Dead", "", 0)), 0);
}

}  // namespace
}  // namespace engine::front
