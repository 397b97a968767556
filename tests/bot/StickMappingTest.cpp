/*
 * Checks that a wished world direction turns into the stick input that produces it. The first test
 * feeds camera axes straight into the mapping and compares the stick values. The fixture then
 * builds a small running game, and its test closes the loop: the mapping's stick goes into the
 * input service, the runtime advances a frame, and the hero's displacement is compared with the
 * wish. Both halves cover camera-relative and world movement, since the mapping must match
 * whichever the movement uses.
 */
#include <gtest/gtest.h>

#include <memory>

#include "HeroControllerFixture.h"
#include "bot/StickMapping.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputService.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/camera/VirtualCamera.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/physics/CharacterController.h"
#include "game/damageables/HealthController.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerMovement.h"
#include "tests/support/ShippedContentRoot.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kGroundLayer = 6;

TEST(StickMappingTest, FromWorldInvertsTheCameraRelativeMapping) {
    struct Case {
        const char* name;
        Vector3 forward, right, wish;
        Vector2 stick;
    };
    // The stick is the flattened, unit-length wish measured along the flattened camera axes: x
    // along right, y along forward. In the third case the wish (0, 0, 1) against right (0, 0, -1)
    // gives x = -1, and against forward (1, 0, 0) gives y = 0. In the pitched case forward
    // flattens to (0, 0, 0.6) and counts as (0, 0, 1), so the wish of length 2 still gives y = -1.
    const Case cases[] = {
        {"camera along +z", {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {1, 0}},
        {"camera along +x: world +x is stick up", {1, 0, 0}, {0, 0, -1}, {1, 0, 0}, {0, 1}},
        {"camera along +x: world +z is stick left", {1, 0, 0}, {0, 0, -1}, {0, 0, 1}, {-1, 0}},
        {"a pitched camera counts flattened", {0, -0.8f, 0.6f}, {1, 0, 0}, {0, 0, -2}, {0, -1}},
        {"a vertical wish gives no stick", {0, 0, 1}, {1, 0, 0}, {0, 3, 0}, {0, 0}},
        {"a camera looking straight down falls back to world axes",
         {0, -1, 0},
         {1, 0, 0},
         {0, 0, 1},
         {0, 1}},
    };
    for (const Case& c : cases) {
        const Vector2 s = bot::StickMapping::FromWorld(c.wish, c.forward, c.right, true);
        EXPECT_NEAR(s.x, c.stick.x, 1e-5) << c.name;
        EXPECT_NEAR(s.y, c.stick.y, 1e-5) << c.name;
    }
    // The camera axes passed here are turned on purpose: if they were used, the result would be
    // (-0.8, 0.6). Ignoring them, (3, 4) is divided by its length 5.
    const Vector2 world = bot::StickMapping::FromWorld({3, 0, 4}, {1, 0, 0}, {0, 0, -1}, false);
    EXPECT_NEAR(world.x, 0.6f, 1e-5) << "without the camera: world x and z, unit length";
    EXPECT_NEAR(world.y, 0.8f, 1e-5);
}

// The hero on a flat island with the game's own movement and camera: the
// stick the mapping gives must walk the hero the wished way, whichever way
// the camera looks and whether the movement follows the camera or not.
class StickMappingHeroTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        // Without a dead zone, small stick components reach the movement instead of being dropped,
        // which would bend the direction.
        engine::InputService::Current().gamepadDeadZone = 0;
        engine::GameObject* island = rt.CreateObject("Island");
        island->SetLayer(kGroundLayer);
        auto* box = island->AddComponent<engine::BoxCollider>();
        box->size = Vector3(100, 1, 100);
        // A box 1 high centred at -0.5 has its top at y = 0, the height the hero walks on.
        box->center = Vector3(0, -0.5f, 0);

        engine::GameObject* gmObject = rt.CreateObject("Game Manager");
        // The object stays inactive while its children are built and the shots assigned, so that
        // the managers become active with a complete tree.
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<game::GameManager>();
        engine::GameObject* cmObject = rt.CreateObject("Camera Manager", &gmObject->GetTransform());
        cameraManager = cmObject->AddComponent<game::CameraManager>();
        engine::GameObject* cam = rt.CreateObject("Main Camera", &cmObject->GetTransform());
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        cam->AddComponent<engine::CameraBrain>();
        cameraManager->defaultVirtualCamera =
            rt.CreateObject("Follow Shot", &cmObject->GetTransform())
                ->AddComponent<engine::VirtualCamera>();
        engine::GameObject* shot = rt.CreateObject("Targeted Shot", &cmObject->GetTransform());
        cameraManager->targetedVirtualCamera = shot->AddComponent<engine::VirtualCamera>();
        // With this shot off, the follow shot is the one that places the camera.
        shot->SetActive(false);
        gmObject->SetActive(true);
        rt.CreateObject("Joystick")->AddComponent<engine::FloatingJoystick>();

        engine::GameObject* hero = rt.CreateObject("Hero");
        hero->SetActive(false);
        hero->GetTransform().SetPosition(Vector3(0, 0.05f, 0));
        auto* controller = hero->AddComponent<engine::CharacterController>();
        controller->radius = 0.3f;
        controller->height = 1.8f;
        // Half of the height 1.8, so the capsule stands on the object's origin and reaches from 0
        // to 1.8 above it.
        controller->center = Vector3(0, 0.9f, 0);
        hero->AddComponent<game::HealthController>();
        player = hero->AddComponent<game::Player>();
        movement = hero->AddComponent<game::PlayerMovement>();
        // The movement takes a bit mask where the island takes a layer index: layer 6 becomes 1 <<
        // 6 = 64.
        movement->groundLayer = 1u << kGroundLayer;
        engine::GameObject* follow = rt.CreateObject("Camera Follow Point", &hero->GetTransform());
        player->cameraFollowPoint = &follow->GetTransform();
        engine::GameObject* model = rt.CreateObject("Model", &hero->GetTransform());
        model->AddComponent<engine::Animator>()->controller = _controller.get();
        model->AddComponent<game::PlayerAnimator>();
        hero->SetActive(true);
        gm->Player = player;
        // One frame runs with the player already known to the manager before the state changes to
        // gameplay.
        rt.Frame(kFrame);
        gm->SetGameState(game::GameState::Gameplay);
        // Twelve frames for the hero to settle from its start 0.05 above the ground before a test
        // measures anything.
        Run(0.2f);
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count; a plain cast could turn 0.2 s into 11
        // frames when the division lands just below 12.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }
    Vector3 Position() const { return player->GetTransform().Position(); }

    // Declared before the runtime and so destroyed after it: the animator holds a bare pointer to
    // this data.
    std::unique_ptr<engine::AnimatorControllerData> _controller = testing_game::MakeHeroController(
        {{"Speed", "float"}, {"IsDead", "bool"}, {"Cancel", "trigger"}});
    testsupport::ShippedContentRoot _content;
    engine::Runtime rt;
    // These pointers refer to components of objects in the runtime and own nothing.
    game::GameManager* gm = nullptr;
    game::CameraManager* cameraManager = nullptr;
    engine::Camera* camera = nullptr;
    game::Player* player = nullptr;
    game::PlayerMovement* movement = nullptr;
};

TEST_F(StickMappingHeroTest, TheMappedStickWalksTheHeroTheWishedWay) {
    // The camera looks at the hero from behind, from the side and from a diagonal. The wishes are
    // unit vectors in the ground plane, (-0.6, 0.8) included, so that the dot product below is the
    // cosine of the error.
    const Vector3 offsets[] = {{0, 5, -10}, {-10, 5, 0}, {7, 5, 7}};
    const Vector3 wishes[] = {{1, 0, 0}, {0, 0, -1}, {-0.6f, 0, 0.8f}};
    engine::VirtualCamera* shot = cameraManager->defaultVirtualCamera.Get();
    // Without damping the camera takes up a new offset at once rather than drifting there during
    // the measurement.
    shot->damping = Vector3(0, 0, 0);
    for (bool isCameraRelative : {false, true}) {
        for (const Vector3& offset : offsets) {
            shot->followOffset = offset;
            movement->useCameraDirectionAsForward = isCameraRelative;
            // Letting the stick go for six frames ends the previous walk and brings the camera to
            // its new place.
            engine::InputService::Current().FeedGamepadStick({0, 0});
            Run(0.1f);
            for (const Vector3& wish : wishes) {
                const Vector3 start = Position();
                for (int i = 0; i < 18; ++i) {
                    // The stick is worked out anew for each of the 18 frames, as a player would
                    // correct it while the camera follows.
                    engine::InputService::Current().FeedGamepadStick(
                        bot::StickMapping::ForPlayer(wish, *movement));
                    rt.Frame(kFrame);
                }
                Vector3 moved = Position() - start;
                moved.y = 0;
                // Stops the test before normalising a vector near zero; a hero that barely moved
                // has no direction to judge.
                ASSERT_GT(glm::length(moved), 1.0f);
                // A cosine of 0.995 allows about 5.7 degrees of error.
                EXPECT_GT(glm::dot(glm::normalize(moved), wish), 0.995f)
                    << "camera offset (" << offset.x << ", " << offset.z << "), "
                    << (isCameraRelative ? "camera-relative" : "world") << " movement, wish ("
                    << wish.x << ", " << wish.z << ")";
            }
        }
    }
}

}  // namespace
