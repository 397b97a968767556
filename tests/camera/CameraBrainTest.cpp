/*
 * Checks how the camera brain moves the picture from one virtual camera to the next: when it cuts,
 * how a blend advances, and what happens when a shot is switched off or destroyed on the way.
 * Tests make shots, run frames, then read the camera's position and the brain's state. With frames
 * of 0.125 s a blend of 1 s takes eight steps, and the frame that starts it shows progress 0, so
 * it needs nine frames in all.
 */
#include <utility>
#include <vector>

#include "CameraFixture.h"

namespace engine {
namespace {

using CameraBrainTest = CameraFixture;

TEST_F(CameraBrainTest, EaseInOutCurve) {
    // The curve is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. Inputs outside 0 to 1
    // are clamped.
    const std::pair<float, float> points[] = {
        {-1, 0}, {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}, {2, 1}};
    for (auto [t, expected] : points) EXPECT_NEAR(CameraBrain::EaseInOut(t), expected, 1e-6f) << t;
}

TEST_F(CameraBrainTest, FirstShotIsCutToAndTheNextIsBlendedOnTheCurve) {
    std::vector<std::pair<VirtualCamera*, VirtualCamera*>> activations;
    brain->OnCameraActivated.Subscribe(
        [&](VirtualCamera* now, VirtualCamera* before) { activations.emplace_back(now, before); });
    brain->defaultBlendTime = 1;
    VirtualCamera* a = MakeShot("a", {0, 0, 0}, 10, 40);
    Run(1);
    ExpectNear(CameraPosition(), {0, 0, 0});
    EXPECT_FALSE(brain->IsBlending());
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(activations[0], std::make_pair(a, static_cast<VirtualCamera*>(nullptr)));

    // Its priority equals that of the first shot, so the newer one takes over.
    VirtualCamera* b = MakeShot("b", {8, 0, 0}, 10, 80);
    EXPECT_TRUE(brain->IsBlending());  // seen at once, before the camera update
    // The change of active shot itself waits for the brain's next update, unlike the blending
    // flag.
    EXPECT_EQ(brain->ActiveVirtualCamera(), a);
    // Frame k of the blend (0 = the frame it starts) shows ease(k / 8).
    for (int k = 0; k <= 8; ++k) {
        Run(1);
        SCOPED_TRACE(k);
        // At k = 4 the weight is 0.5, which puts the camera at x = 4 with a field of view of 60.
        const float weight = CameraBrain::EaseInOut(k / 8.0f);
        EXPECT_NEAR(CameraPosition().x, 8 * weight, 1e-4f);
        EXPECT_NEAR(camera->fieldOfView, 40 + 40 * weight, 1e-3f);
        EXPECT_NEAR(brain->ActiveBlendProgress(), k < 8 ? k / 8.0f : 1.0f, 1e-6f);
        EXPECT_EQ(brain->IsBlending(), k < 8);
    }
    EXPECT_EQ(brain->ActiveVirtualCamera(), b);
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[1], std::make_pair(b, a));
}

TEST_F(CameraBrainTest, ShotBlendTimeOverridesTheDefault) {
    brain->defaultBlendTime = 2;
    MakeShot("a", {0, 0, 0});
    Run(1);
    VirtualCamera* quick = MakeShot("quick", {4, 0, 0});
    quick->blendTime = 0.5f;
    // On a blend of 0.5 s these frames show progress 0, 0.25 and 0.5.
    Run(3);  // start, 0.125, 0.25
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(brain->ActiveBlendProgress(), 0.5f, 1e-6f);
    Run(2);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {4, 0, 0});

    VirtualCamera* cut = MakeShot("cut", {-4, 0, 0});
    cut->blendTime = 0;
    // A blend time of zero means a cut, so the flag stays false even before the update.
    EXPECT_FALSE(brain->IsBlending());
    Run(1);
    ExpectNear(CameraPosition(), {-4, 0, 0});
}

TEST_F(CameraBrainTest, InterruptedBlendContinuesFromWhatIsOnScreen) {
    brain->defaultBlendTime = 1;
    MakeShot("a", {0, 0, 0});
    Run(1);
    VirtualCamera* b = MakeShot("b", {8, 0, 0});
    Run(5);  // 0.5 s into the blend: halfway
    ExpectNear(CameraPosition(), {4, 0, 0});
    b->GetGameObject().SetActive(false);  // back to a, which never went away
    // The new blend starts from the pose on screen, (4, 0, 0), and its first frame has weight 0.
    // Starting from the pose of b would jump to x = 8.
    Run(1);
    ExpectNear(CameraPosition(), {4, 0, 0});  // no jump
    EXPECT_TRUE(brain->IsBlending());
    Run(8);
    ExpectNear(CameraPosition(), {0, 0, 0});
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraBrainTest, ShotDestroyedMidBlendIsSafe) {
    brain->defaultBlendTime = 1;
    GameObject* hero = rt.CreateObject("hero");
    VirtualCamera* player = MakeShot("player", {0, 0, 0});
    player->follow = &hero->GetTransform();
    player->followOffset = {0, 0, -10};
    Run(1);

    // The incoming shot goes mid-blend: back to the player from where it stood.
    VirtualCamera* visit = MakeShot("visit", {10, 0, 0});
    std::vector<VirtualCamera*> previous;
    brain->OnCameraActivated.Subscribe(
        [&](VirtualCamera*, VirtualCamera* old) { previous.push_back(old); });
    Run(5);
    const Vector3 before = CameraPosition();
    rt.Destroy(&visit->GetGameObject());
    Run(1);
    ExpectNear(CameraPosition(), before);
    EXPECT_EQ(brain->ActiveVirtualCamera(), player);
    // The subscription came after the player's own activation, so the two entries are the visit
    // and the return.
    ASSERT_EQ(previous.size(), 2u);
    EXPECT_EQ(previous[1], nullptr);  // the destroyed shot reads as none
    Run(8);
    ExpectNear(CameraPosition(), {0, 0, -10});

    // The outgoing shot goes mid-blend: the blend runs on from its last pose.
    VirtualCamera* next = MakeShot("next", {0, 20, 0});
    Run(3);
    // The outgoing shot is gone from the next update on, so its last pose (0, 0, -10) must serve
    // as the start of the blend.
    hero->GetTransform().SetPosition({50, 0, 0});  // would drag a live outgoing shot
    rt.Destroy(&player->GetGameObject());
    Run(3);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), next);
    // Six frames have run, showing steps 0 to 5. The weight is about 0.684, giving y near 13.67
    // and z near -3.16.
    const float weight = CameraBrain::EaseInOut(5 / 8.0f);
    ExpectNear(CameraPosition(), Vector3{0, 0, -10} * (1 - weight) + Vector3{0, 20, 0} * weight);
    Run(3);
    ExpectNear(CameraPosition(), {0, 20, 0});
    EXPECT_FALSE(brain->IsBlending());

    // The last shot goes: the camera stays where it was, the next shot is a cut.
    rt.Destroy(&next->GetGameObject());
    Run(2);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    ExpectNear(CameraPosition(), {0, 20, 0});
    MakeShot("again", {1, 1, 1});
    EXPECT_FALSE(brain->IsBlending());
    Run(1);
    ExpectNear(CameraPosition(), {1, 1, 1});
}

TEST_F(CameraBrainTest, OutgoingShotKeepsMovingWhileItFades) {
    brain->defaultBlendTime = 1;
    GameObject* hero = rt.CreateObject("hero");
    VirtualCamera* player = MakeShot("player", {0, 0, 0});
    player->follow = &hero->GetTransform();
    player->followOffset = Vectors::Zero;
    Run(1);
    MakeShot("visit", {0, 0, 8});
    Run(4);  // 0.375 s in
    hero->GetTransform().SetPosition({4, 0, 0});
    Run(1);  // 0.5 s in: halfway between the moved hero and the visit
    // Half of the hero's x = 4 and half of the visit's z = 8; a frozen outgoing pose would leave x
    // at 0.
    ExpectNear(CameraPosition(), {2, 0, 4});
}

TEST_F(CameraBrainTest, UnscaledBlendsRunWhileTheGameIsPaused) {
    brain->defaultBlendTime = 1;
    MakeShot("a", {0, 0, 0});
    Run(1);
    MakeShot("b", {8, 0, 0});
    rt.GetTime().timeScale = 0;
    // At time scale 0 the blend starts but its progress stays at 0, however many frames pass.
    Run(10);
    EXPECT_TRUE(brain->IsBlending());
    ExpectNear(CameraPosition(), {0, 0, 0});
    brain->isUnscaledTime = true;
    // Eight unscaled frames of 0.125 s make up the full second.
    Run(8);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {8, 0, 0});
}

TEST_F(CameraBrainTest, DisabledBrainLeavesTheCameraAlone) {
    MakeShot("a", {3, 0, 0});
    Run(1);
    brain->SetEnabled(false);
    MakeShot("b", {9, 0, 0});
    // A disabled brain must not report a blend it will not carry out, though a newer shot is
    // waiting.
    EXPECT_FALSE(brain->IsBlending());
    Run(20);
    ExpectNear(CameraPosition(), {3, 0, 0});
}

}  // namespace
}  // namespace engine
