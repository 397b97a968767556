/*
 * Steps a camera manager through simulated frames and checks which transform the live shot
 * follows. Three sources compete for the view: queued visits come first, then a held target, then
 * the player. The timing checks sample shortly before and after each expected switch, so they
 * depend on the frame length and on time added up over successive runs. The shake is checked
 * separately, as an offset between the camera and the pose its shots produce.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/camera/VirtualCamera.h"
#include "game/managers/CameraManager.h"

using namespace game;

namespace {

constexpr float kFrame = 0.05f;

// A camera manager with its camera, the default follow shot and an inactive
// targeted-shot template, following a player with a follow point.
class CameraManagerTest : public ::testing::Test {
protected:
    // Wires the manager's shots before Initialize and sets the player target after it. The brain
    // is deliberately not assigned, because the manager has to find it among its children.
    void SetUp() override {
        engine::GameObject* root = rt.CreateObject("Camera Manager");
        manager = root->AddComponent<CameraManager>();
        engine::GameObject* camera = rt.CreateObject("Main Camera", &root->GetTransform());
        camera->AddComponent<engine::Camera>();
        brain = camera->AddComponent<engine::CameraBrain>();
        brain->defaultBlendTime = 0.5f;
        auto* followShot = rt.CreateObject("Follow Shot", &root->GetTransform())->AddComponent<engine::VirtualCamera>();
        engine::GameObject* templateObject = rt.CreateObject("Targeted Shot", &root->GetTransform());
        auto* targeted = templateObject->AddComponent<engine::VirtualCamera>();
        // The template stays off so that it never competes for the view; visits use copies of it.
        templateObject->SetActive(false);
        manager->defaultVirtualCamera = followShot;
        manager->targetedVirtualCamera = targeted;
        player = rt.CreateObject("Player");
        followPoint = rt.CreateObject("Camera Follow Point", &player->GetTransform());
        followPoint->GetTransform().SetLocalPosition(engine::Vector3(0, 1, 0));
        a = rt.CreateObject("Spawn Point A");
        a->GetTransform().SetPosition(engine::Vector3(20, 0, 0));
        b = rt.CreateObject("Spawn Point B");
        b->GetTransform().SetPosition(engine::Vector3(-20, 0, 0));
        manager->Initialize();
        manager->SetPlayerTarget(&followPoint->GetTransform());
        // Two frames let the follow shot become live before a test begins.
        Run(0.1f);
    }

    // Adds a half before cutting to a whole number, so a quotient just under 2, as 0.1 / 0.05 may
    // come out, still runs two frames. Less than half a frame runs none.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }
    // What the live shot follows.
    engine::Transform* Live() {
        engine::VirtualCamera* shot = brain->ActiveVirtualCamera();
        return shot ? shot->follow.Get() : nullptr;
    }

    engine::Runtime rt;
    CameraManager* manager = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* followPoint = nullptr;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
};

TEST_F(CameraManagerTest, FindsItsBrainAndFollowsThePlayer) {
    EXPECT_EQ(manager->mainCameraBrain.Get(), brain);
    EXPECT_FALSE(manager->CheckForCameraBrain());
    EXPECT_EQ(Live(), &followPoint->GetTransform());
    EXPECT_EQ(manager->ActiveVirtualCamera(), manager->defaultVirtualCamera.Get());
}

// With a delay of 1 s, A holds the view from 0 to 3 s and has its action at 2 s. B follows from 3
// to 5 s, and its action and the return to the player come together.
TEST_F(CameraManagerTest, QueuedVisitsShowEachTargetForTwoSecondsPlusDelayInOrder) {
    int actionsA = 0, actionsB = 0;
    manager->AddCameraTarget(&a->GetTransform(), [&] { ++actionsA; }, 1.0f);
    manager->AddCameraTarget(&b->GetTransform(), [&] { ++actionsB; }, 0);
    EXPECT_TRUE(manager->IsHaveWaitingTransitions());
    Run(0.1f);
    EXPECT_EQ(Live(), &a->GetTransform());
    Run(1.8f);  // 1.9 s
    EXPECT_EQ(actionsA, 0) << "the action comes after the 2 seconds";
    Run(0.2f);  // 2.1 s
    EXPECT_EQ(actionsA, 1);
    EXPECT_EQ(Live(), &a->GetTransform()) << "held for its delay after the action";
    Run(0.8f);  // 2.9 s
    EXPECT_EQ(Live(), &a->GetTransform());
    Run(0.2f);  // 3.1 s
    EXPECT_EQ(Live(), &b->GetTransform());
    EXPECT_EQ(actionsB, 0);
    Run(2.0f);  // 5.1 s
    EXPECT_EQ(actionsB, 1);
    EXPECT_EQ(Live(), &followPoint->GetTransform()) << "back to the player once the queue is empty";
    EXPECT_FALSE(manager->IsHaveWaitingTransitions());
    // Reaches 7.3 s. The last copy went out of use at about 5 s, so its 2.1 s have run out.
    Run(2.2f);
    int copies = 0;
    // The search matches the template as well as copies named after it, so the expected count is
    // one and not zero.
    for (size_t i = 0; i < manager->GetTransform().ChildCount(); ++i)
        if (manager->GetTransform().GetChild(i)->GetGameObject().Name().find("Targeted Shot") != std::string::npos)
            ++copies;
    EXPECT_EQ(copies, 1) << "the copies are gone 2.1 s after use; only the template stays";
}

// Samples at 1.95 s and 2.05 s, one frame either side of the two seconds.
TEST_F(CameraManagerTest, AVisitWithoutActionOrDelayHoldsExactlyTwoSeconds) {
    manager->AddCameraTarget(&a->GetTransform());
    Run(1.95f);
    EXPECT_EQ(Live(), &a->GetTransform());
    Run(0.1f);
    EXPECT_EQ(Live(), &followPoint->GetTransform());
}

TEST_F(CameraManagerTest, RemovingAnotherTransformDoesNothingAndTheRightOneGoesBack) {
    manager->SetCameraTarget(&a->GetTransform());
    Run(0.1f);
    EXPECT_EQ(Live(), &a->GetTransform());
    manager->RemoveCameraTarget(&b->GetTransform());
    Run(0.1f);
    EXPECT_EQ(Live(), &a->GetTransform());
    manager->RemoveCameraTarget(&a->GetTransform());
    Run(0.1f);
    EXPECT_EQ(Live(), &followPoint->GetTransform());
}

TEST_F(CameraManagerTest, RemovingAHeldTargetDoesNotCutAQueuedVisitShort) {
    manager->SetCameraTarget(&a->GetTransform());
    manager->AddCameraTarget(&b->GetTransform());
    Run(0.5f);
    EXPECT_EQ(Live(), &b->GetTransform());
    manager->RemoveCameraTarget(&a->GetTransform());
    Run(0.5f);
    EXPECT_EQ(Live(), &b->GetTransform()) << "the visit keeps its two seconds";
    Run(1.2f);
    EXPECT_EQ(Live(), &followPoint->GetTransform());
}

// The hold begins 0.5 s into the visit and takes no effect until the visit ends at 2 s. The check
// at 2.5 s finds the held target, not the player.
TEST_F(CameraManagerTest, AVisitEndingWhileATargetIsHeldReturnsToTheHeldTarget) {
    manager->AddCameraTarget(&b->GetTransform());
    Run(0.5f);
    manager->SetCameraTarget(&a->GetTransform());
    Run(2.0f);
    EXPECT_EQ(Live(), &a->GetTransform());
}

TEST_F(CameraManagerTest, ShakeMovesTheViewButNeitherThePlayerNorItsFollowPoint) {
    // Lets the camera settle on the player first, so that the movement measured afterwards comes
    // from the shake.
    Run(1.0f);
    const engine::Vector3 pointBefore = followPoint->GetTransform().LocalPosition();
    const engine::Vector3 playerBefore = player->GetTransform().Position();
    manager->ShakeCamera();
    float largest = 0;
    // Checks 0.4 s frame by frame, since a brief push on the player or its follow point could be
    // gone by the end.
    for (int i = 0; i < 8; ++i) {
        rt.Frame(kFrame);
        EXPECT_EQ(followPoint->GetTransform().LocalPosition(), pointBefore);
        EXPECT_EQ(player->GetTransform().Position(), playerBefore);
        // The output pose is the view without the shake, so the difference isolates it from
        // ordinary following.
        const engine::Vector3 offset = brain->GetTransform().Position() - brain->OutputPose().position;
        EXPECT_NEAR(offset.y, 0, 1e-4) << "sideways and forward only";
        largest = std::max(largest, glm::length(offset));
    }
    EXPECT_GT(largest, 0.01f) << "the camera did shake";
    // The offset may reach 0.375 at most, while the check before it demands enough movement to
    // rule out rounding.
    EXPECT_LE(largest, 0.25f * 1.5f);
    Run(0.6f);
    EXPECT_NEAR(glm::distance(brain->GetTransform().Position(), brain->OutputPose().position), 0, 1e-4)
        << "the shake fades out within half a second";
}

}  // namespace
