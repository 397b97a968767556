/*
 * Plays the hero and the touch handling in a real runtime: SetUp builds a small scene by hand,
 * tests feed stick or finger input, run frames at 60 per second and check where the hero ends up.
 * Input goes through the shared InputService to the joystick, on to PlayerMovement and the
 * character controller, and from there to trigger areas, the camera and the animator. PlayerTest
 * leaves the hero at rest in Gameplay before a test body starts, and the detect-area tests build
 * on it. The touch tests use a scene of their own with one button and record the order of the
 * raised events.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "HeroControllerFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/camera/VirtualCamera.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/physics/CharacterController.h"
#include "engine/world/render/MeshRenderer.h"
#include "game/damageables/HealthController.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/TouchManager.h"
#include "game/hex/PlayerHexDetector.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerCollision.h"
#include "engine/ui/CanvasGroup.h"
#include "game/player/PlayerCanvasGroupDisplayArea.h"
#include "game/player/PlayerDetectArea.h"
#include "game/player/PlayerMovement.h"
#include "game/player/WeaponsAttackManager.h"
#include "game/tools/GameSettingsData.h"

using namespace game;
using engine::Vector2;
using engine::Vector3;

namespace {

// Distances in the tests follow from this step: at movement speed 5 one frame covers 5/60, about
// 0.083 units.
constexpr float kFrame = 1.0f / 60;
constexpr int kGroundLayer = 6;
// A mask has one bit per layer, so layer 6 becomes 1 << 6 = 64. The island is given the layer
// number, while PlayerMovement gets the mask.
constexpr std::uint32_t kGroundMask = 1u << kGroundLayer;

// Declares the animator parameters that the tests read back or that player code sets. The caller
// owns the data, as the animator is given a plain pointer to it.
std::unique_ptr<engine::AnimatorControllerData> HeroController() {
    return testing_game::MakeHeroController({{"Speed", "float"}, {"IsDead", "bool"}, {"Cancel", "trigger"}});
}

// A square island of ground 10 units across, the game manager with its
// camera manager, a joystick, and the hero in the middle of the island.
class PlayerTest : public ::testing::Test {
protected:
    // The order matters: objects are assembled while inactive, switched on once their parts and
    // children are in place, and given one frame before Gameplay starts. The hero comes last
    // because its movement looks for the joystick in the scene.
    void SetUp() override {
        engine::Log::ClearCapture();
        _previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(std::filesystem::path(TIDEHOLD_SOURCE_DIR) / "content");
        // Lets small deflections such as 0.1 through unchanged, so that the tests meet the
        // player's own threshold and not one in the input service.
        engine::InputService::Current().gamepadDeadZone = 0;

        engine::GameObject* island = rt.CreateObject("Island");
        island->SetLayer(kGroundLayer);
        auto* box = island->AddComponent<engine::BoxCollider>();
        box->size = Vector3(10, 1, 10);
        // Half the box's height below the origin, which puts the walkable surface at y = 0. The
        // island reaches from -5 to 5 in x and z.
        box->center = Vector3(0, -0.5f, 0);

        engine::GameObject* gmObject = rt.CreateObject("Game Manager");
        // Inactive until the cameras below it exist and the shots are assigned, so that the
        // managers do not start on a half-built tree.
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<GameManager>();
        engine::GameObject* cmObject = rt.CreateObject("Camera Manager", &gmObject->GetTransform());
        cameraManager = cmObject->AddComponent<CameraManager>();
        engine::GameObject* cam = rt.CreateObject("Main Camera", &cmObject->GetTransform());
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<engine::Camera>();
        cam->AddComponent<engine::CameraBrain>();
        cameraManager->defaultVirtualCamera =
            rt.CreateObject("Follow Shot", &cmObject->GetTransform())->AddComponent<engine::VirtualCamera>();
        engine::GameObject* templateShot = rt.CreateObject("Targeted Shot", &cmObject->GetTransform());
        cameraManager->targetedVirtualCamera = templateShot->AddComponent<engine::VirtualCamera>();
        // Only a pattern for targeted shots; switched off, it does not compete with the follow
        // shot for the camera.
        templateShot->SetActive(false);
        gmObject->SetActive(true);

        joystick = rt.CreateObject("Joystick")->AddComponent<engine::FloatingJoystick>();

        engine::GameObject* hero = rt.CreateObject("Hero");
        hero->SetActive(false);
        // Starts 5 cm above the ground and drops onto it during Settle.
        hero->GetTransform().SetPosition(Vector3(0, 0.05f, 0));
        controller = hero->AddComponent<engine::CharacterController>();
        controller->radius = 0.3f;
        controller->height = 1.8f;
        // Half of the height of 1.8, so the capsule's foot is at the object's origin and
        // Position().y reads about 0 when the hero stands.
        controller->center = Vector3(0, 0.9f, 0);
        hero->AddComponent<HealthController>();
        player = hero->AddComponent<Player>();
        movement = hero->AddComponent<PlayerMovement>();
        movement->groundLayer = kGroundMask;
        movement->edgeCheckDistance = 5;
        hero->AddComponent<PlayerCollision>();
        followPoint = rt.CreateObject("Camera Follow Point", &hero->GetTransform());
        followPoint->GetTransform().SetLocalPosition(Vector3(0, 1, 0));
        player->cameraFollowPoint = &followPoint->GetTransform();
        engine::GameObject* model = rt.CreateObject("Model", &hero->GetTransform());
        animator = model->AddComponent<engine::Animator>();
        animator->controller = _controller.get();
        model->AddComponent<PlayerAnimator>();
        body = model->AddComponent<engine::MeshRenderer>();
        player->displayRenderers.push_back(body);
        engine::GameObject* detectorObject = rt.CreateObject("Hex Detector", &hero->GetTransform());
        detectorObject->SetActive(false);  // found even while hidden
        hexDetector = detectorObject->AddComponent<PlayerHexDetector>();
        hero->SetActive(true);
        // Assigned before the first frame, so the game manager already knows the hero when that
        // frame runs.
        gm->Player = player;

        rt.Frame(kFrame);
        // The hero moves only in Gameplay, and the tests take this state as given.
        gm->SetGameState(GameState::Gameplay);
        Settle();
    }
    void TearDown() override { engine::Resources::SetContentRoot(_previousRoot); }

    // Lets the hero come to rest on the ground.
    void Settle() { Run(0.2f); }
    // Rounds to whole frames: 0.25 s gives 15 frames and 0.05 s gives 3. Adding 0.5 keeps a
    // quotient just under a whole number from losing a frame.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }
    // The deflection stays in force until another one is fed, so one call steers for all the
    // frames that follow.
    void Stick(Vector2 direction) { engine::InputService::Current().FeedGamepadStick(direction); }
    Vector3 Position() const { return player->GetTransform().Position(); }

    // Declared before the runtime and therefore destroyed after it. The animator holds only a raw
    // pointer to this data, so the order of these members must be kept.
    std::unique_ptr<engine::AnimatorControllerData> _controller = HeroController();
    std::filesystem::path _previousRoot;
    engine::Runtime rt;
    GameManager* gm = nullptr;
    CameraManager* cameraManager = nullptr;
    engine::Camera* camera = nullptr;
    engine::FloatingJoystick* joystick = nullptr;
    engine::CharacterController* controller = nullptr;
    Player* player = nullptr;
    PlayerMovement* movement = nullptr;
    engine::GameObject* followPoint = nullptr;
    engine::Animator* animator = nullptr;
    engine::MeshRenderer* body = nullptr;
    PlayerHexDetector* hexDetector = nullptr;
};

// Checks what SetUp did not assign: the player finds its movement, collision, animator and hex
// detector by itself, and movement finds the joystick. The camera shot must aim at the follow
// point and not at the hero's feet.
TEST_F(PlayerTest, FirstFrameWiresThePartsAndPointsTheCameraAtTheFollowPoint) {
    EXPECT_EQ(player->playerMovement.Get(), movement);
    EXPECT_NE(player->playerCollision.Get(), nullptr);
    EXPECT_EQ(player->playerCollision->GetPlayer(), player);
    EXPECT_NE(player->playerAnimator.Get(), nullptr);
    EXPECT_EQ(movement->Joystick(), joystick);
    EXPECT_EQ(player->playerHexDetector.Get(), hexDetector);
    engine::VirtualCamera* shot = cameraManager->defaultVirtualCamera.Get();
    EXPECT_TRUE(shot->IsActiveAndEnabled());
    EXPECT_EQ(shot->follow.Get(), &followPoint->GetTransform());
    EXPECT_EQ(shot->lookAt.Get(), &followPoint->GetTransform());
}

// The threshold applies to the length of the stick vector and is exclusive. The case (0.06, 0.08)
// has length sqrt(0.0036 + 0.0064) = 0.1 and must stand still, while 0.11 along one axis walks.
TEST_F(PlayerTest, StickDeflectionOfAtMostATenthLeavesThePlayerStanding) {
    struct Case {
        Vector2 stick;
        bool isMoving;
    };
    for (const Case& c : {Case{{0.1f, 0}, false}, Case{{0, -0.1f}, false}, Case{{0.06f, 0.08f}, false},
                          Case{{0.11f, 0}, true}, Case{{0, 1}, true}}) {
        // Lets go of the stick between cases so that movement from the previous case does not
        // count towards the next.
        Stick({0, 0});
        Run(0.1f);
        const Vector3 before = Position();
        Stick(c.stick);
        Run(0.25f);
        EXPECT_EQ(player->IsMoving(), c.isMoving) << c.stick.x << ", " << c.stick.y;
        // Height is left out, so small vertical corrections by the controller do not count as
        // walking. The lower bound of 0.05 is far below the 1.25 units of a full-speed walk, which
        // leaves room for a weak deflection.
        const float moved = glm::length(Vector3(Position().x - before.x, 0, Position().z - before.z));
        if (c.isMoving)
            EXPECT_GT(moved, 0.05f);
        else
            EXPECT_LT(moved, 1e-4f);
    }
}

TEST_F(PlayerTest, StickUpWalksAlongWorldZWhateverTheCameraHeadingUnlessAskedOtherwise) {
    // The follow shot stands west of the hero, so the camera looks along +x.
    engine::VirtualCamera* shot = cameraManager->defaultVirtualCamera.Get();
    shot->followOffset = Vector3(-10, 5, 0);
    // Without damping the camera goes straight to its new place, so 0.1 s is enough before its
    // direction is checked.
    shot->damping = Vector3(0, 0, 0);
    Run(0.1f);
    // From 10 units west and 5 up the view direction has an x part of about 10 / sqrt(125) = 0.89.
    // The rest points down, which matters for the second half of the test.
    ASSERT_GT(camera->GetTransform().Forward().x, 0.8f);
    Stick({0, 1});
    Run(0.6f);
    Vector3 p = Position();
    EXPECT_NEAR(p.z, 5 * 0.6f, 0.15f) << "movementSpeed 5 along +z";
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_GT(player->GetTransform().Forward().z, 0.95f);

    // The same stick now means along the camera. In 0.4 s the hero must cover 5 * 0.4 = 2 units;
    // if the downward part of the view direction were not removed and the length restored, it
    // would cover only about 1.8 and miss the tolerance.
    movement->useCameraDirectionAsForward = true;
    Run(0.4f);
    const Vector3 q = Position();
    EXPECT_NEAR(q.x - p.x, 5 * 0.4f, 0.15f) << "the camera's flattened forward is +x";
    EXPECT_NEAR(q.z - p.z, 0, 1e-3);
}

TEST_F(PlayerTest, WalkingTowardTheEdgeStopsOnTheGroundButTurnsToTheStick) {
    // 2.5 s at speed 5 would be 12.5 units, yet the rim is 5 away, so it is the edge check that
    // ends the walk.
    Stick({1, 0});
    Run(2.5f);
    const float x = Position().x;
    EXPECT_LT(x, 5) << "still over the island";
    EXPECT_GT(x, 4) << "walked up to the rim";
    EXPECT_TRUE(movement->IsOnGround());
    EXPECT_NEAR(Position().y, 0, 0.15f) << "did not fall";
    // Takes the step to be tested and not just a direction; this is the step of one frame at speed
    // 5.
    EXPECT_TRUE(movement->IsEdgeAhead(Vector3(5 * kFrame, 0, 0)));
    // Walks along the rim so that the hero faces away from the edge, then steers at the edge
    // again. The turn takes time, so x is checked after 3 frames, where free walking would already
    // have added up to 0.25 units, and the facing after another 0.6 s.
    Stick({0, -1});
    Run(0.5f);
    Stick({1, 0});
    Run(0.05f);
    EXPECT_NEAR(Position().x, x, 0.01f);
    Run(0.6f);
    EXPECT_GT(player->GetTransform().Forward().x, 0.9f) << "faces the stick though it cannot step";
}

// Ground that goes from under the hero (a tile still rising as it steps on)
// lets it fall; a few seconds on it is put back where it last stood rather
// than falling for good.
TEST_F(PlayerTest, AHeroFallingOffTheGroundIsPutBackWhereItLastStood) {
    // The stick is never released in this test, which is why x is compared loosely after the
    // rescue: the hero may have walked on by then.
    Stick({1, 0});
    Run(0.3f);
    ASSERT_TRUE(movement->IsOnGround());
    const Vector3 stood = Position();
    // The fixture keeps no pointer to the island, so it is looked up by name among the box
    // colliders.
    engine::GameObject* island = nullptr;
    for (engine::BoxCollider* box : rt.FindObjectsOfType<engine::BoxCollider>())
        if (box->GetGameObject().Name() == "Island") island = &box->GetGameObject();
    ASSERT_NE(island, nullptr);
    island->SetActive(false);
    Run(1.0f);
    EXPECT_LT(Position().y, -1) << "falls with no ground below";
    // Brought back while the hero is still falling, so there is ground to stand on at the place it
    // is returned to. The hero is already below the surface and cannot simply land on it.
    island->SetActive(true);
    // With the second already spent falling, this runs past the limit.
    Run(PlayerMovement::kMaxFallSeconds);
    EXPECT_NEAR(Position().y, stood.y, 0.5f) << "back on the ground, not still falling";
    // Put back where it stood, it walked on with the stick held.
    EXPECT_GE(Position().x, stood.x - 0.5f);
    EXPECT_LT(Position().x, 5) << "over the island";
    Run(0.3f);
    EXPECT_TRUE(movement->IsOnGround());
}

// Uses a finger instead of the gamepad, because letting go of the joystick is what is tested.
// IsMoving is worked out in the movement update, so it keeps its old value while movement is off
// and even just after it is switched on again.
TEST_F(PlayerTest, DisablingMovementReleasesTheJoystickAndKeepsIsMovingUntilTheNextUpdate) {
    engine::InputService& input = engine::InputService::Current();
    input.FeedFingerDown(1, {500, 500});
    // The press gets a frame of its own, so that the joystick starts from (500, 500) and the later
    // move of 120 upwards counts as deflection.
    rt.Frame(kFrame);
    input.FeedFingerMove(1, {500, 620});
    Run(0.2f);
    ASSERT_TRUE(joystick->IsHeldByFinger());
    ASSERT_TRUE(player->IsMoving());
    player->SetIsCanMove(false);
    EXPECT_FALSE(joystick->IsHeldByFinger()) << "the stick is let go";
    EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
    const Vector3 frozen = Position();
    Run(0.3f);
    EXPECT_TRUE(player->IsMoving()) << "not recomputed while movement is off";
    EXPECT_EQ(Position(), frozen);
    EXPECT_FALSE(player->IsTargetable());
    player->SetIsCanMove(true);
    EXPECT_TRUE(player->IsMoving());
    // The finger is still down, but the joystick has dropped it and does not pick it up again
    // without a new press.
    rt.Frame(kFrame);
    EXPECT_FALSE(player->IsMoving()) << "the held finger no longer steers";
    input.FeedFingerUp(1, {500, 620});
    rt.Frame(kFrame);
}

// The argument is added to the speed: 5 + 2.5 = 7.5, a ratio of 1.5. Turning grows by that ratio,
// from 10 to 15, and not by 2.5.
TEST_F(PlayerTest, IncreasingTheSpeedScalesTheTurningByTheSameRatio) {
    movement->IncreaseMovementSpeed(2.5f);
    EXPECT_FLOAT_EQ(movement->movementSpeed, 7.5f);
    EXPECT_FLOAT_EQ(movement->rotationSpeed, 15);
}

// Positions are compared for exact equality, so not even a tiny drift is allowed while the game is
// in Ready.
TEST_F(PlayerTest, NothingMovesOutsideGameplay) {
    gm->SetGameState(GameState::Ready);
    Stick({0, 1});
    const Vector3 before = Position();
    Run(0.3f);
    EXPECT_EQ(Position(), before);
    EXPECT_FALSE(player->IsMoving());
}

// Targetable is a combination of independent conditions, so each is switched alone and the earlier
// one is undone first. The Cancel trigger must be set on leaving an interaction and not on
// entering it.
TEST_F(PlayerTest, TargetableOnlyWhenAliveFreeAndNeitherInteractingNorSailing) {
    EXPECT_TRUE(player->IsTargetable());
    player->SetIsInInteraction(true);
    EXPECT_FALSE(player->IsTargetable());
    EXPECT_FALSE(animator->GetBool("Cancel"));
    player->SetIsInInteraction(false);
    EXPECT_TRUE(animator->GetBool("Cancel")) << "leaving cancels the interaction animation";
    EXPECT_TRUE(player->IsTargetable());
    player->IsInShip = true;
    EXPECT_FALSE(player->IsTargetable());
}

// No frame is run, so death and revival must take effect within the calls themselves. The freeze
// is held both in Player and in PlayerMovement, and the two have to agree after each step. A null
// attacker is valid here.
TEST_F(PlayerTest, DeathFreezesAndEndsTheLevelAndReviveUndoesTheFreeze) {
    player->GetHit(1000, nullptr);
    EXPECT_FALSE(player->IsAlive());
    EXPECT_TRUE(animator->GetBool("IsDead"));
    EXPECT_FALSE(player->IsCanMove());
    EXPECT_FALSE(movement->IsCanMove());
    EXPECT_EQ(gm->GetGameState(), GameState::Fail);
    player->Revive();
    EXPECT_TRUE(player->IsAlive());
    EXPECT_FALSE(animator->GetBool("IsDead"));
    EXPECT_TRUE(player->IsCanMove());
    EXPECT_TRUE(movement->IsCanMove());
}

// While IsInShip is set, ShowDisplay leaves the renderers off. The test therefore calls it again
// after clearing the flag.
TEST_F(PlayerTest, HiddenBodyStaysHiddenWhileSailing) {
    player->HideDisplay();
    EXPECT_FALSE(body->IsEnabled());
    player->IsInShip = true;
    player->ShowDisplay();
    EXPECT_FALSE(body->IsEnabled());
    player->IsInShip = false;
    player->ShowDisplay();
    EXPECT_TRUE(body->IsEnabled());
}

// The hero lands 0.1 above the point's height, at (2, 0.1, -3). A turn of 90 degrees about y takes
// forward from +z to +x, which is what the check on Forward reads.
TEST_F(PlayerTest, TeleportPlacesTheHeroJustAboveThePointWithItsRotation) {
    engine::GameObject* point = rt.CreateObject("Start Point");
    point->GetTransform().SetPosition(Vector3(2, 0, -3));
    point->GetTransform().SetRotation(engine::EulerToQuaternion(Vector3(0, 90, 0)));
    player->SetPositionAndRotation(&point->GetTransform());
    EXPECT_NEAR(glm::distance(Position(), Vector3(2, 0.1f, -3)), 0, 1e-4);
    EXPECT_GT(player->GetTransform().Forward().x, 0.99f);
    EXPECT_TRUE(player->GetGameObject().IsActiveSelf());
}

// --- Detect areas ------------------------------------------------------------

class PlayerDetectAreaTest : public PlayerTest {
protected:
    // The trigger reaches 1 unit to each side of the given point and from the ground up to 2. The
    // two objects come back through the reference parameters and start in the opposite of the
    // state the area should leave them in. The area disappears once it has fired, so callers keep
    // the result in an engine::Ref, which then tests as false.
    PlayerDetectArea* MakeArea(const Vector3& at, engine::GameObject*& shown, engine::GameObject*& hidden) {
        engine::GameObject* o = rt.CreateObject("Detect Area");
        o->GetTransform().SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = Vector3(2, 2, 2);
        box->center = Vector3(0, 1, 0);
        auto* area = o->AddComponent<PlayerDetectArea>();
        shown = rt.CreateObject("Shown");
        shown->SetActive(false);
        hidden = rt.CreateObject("Hidden");
        area->activateTheseObjects.push_back(shown);
        area->deactivateTheseObjects.push_back(hidden);
        // Gives the area something to show, so firing also queues a camera transition that tests
        // can see in the CameraManager.
        area->cameraTarget = &o->GetTransform();
        return area;
    }
};

// The first area is created around the hero, who is standing still; the second covers z from 2 to
// 4. Walking 0.6 s at speed 5 leads to about z = 3, out of the first and into the second. Only the
// moment of entry counts, so starting to walk inside an area does not set it off.
TEST_F(PlayerDetectAreaTest, IgnoresAStandingPlayerAndFiresOnceForAWalkingOne) {
    engine::GameObject *shownHere, *hiddenHere, *shownAhead, *hiddenAhead;
    engine::Ref<PlayerDetectArea> here = MakeArea(Vector3(0, 0, 0), shownHere, hiddenHere);
    engine::Ref<PlayerDetectArea> ahead = MakeArea(Vector3(0, 0, 3), shownAhead, hiddenAhead);
    Run(0.3f);
    EXPECT_TRUE(here) << "the player stood still when it entered";
    EXPECT_FALSE(shownHere->IsActiveSelf());
    EXPECT_FALSE(cameraManager->IsHaveWaitingTransitions());

    Stick({0, 1});
    Run(0.6f);
    EXPECT_FALSE(ahead) << "gone once set off";
    EXPECT_TRUE(shownAhead->IsActiveSelf());
    EXPECT_FALSE(hiddenAhead->IsActiveSelf());
    EXPECT_TRUE(cameraManager->IsHaveWaitingTransitions()) << "its camera target is visited";
    EXPECT_TRUE(here) << "walking on inside the first area does not enter it again";
}

TEST_F(PlayerDetectAreaTest, AHeroWalkingInWithTheWeaponOutLeavesTheAreaForLater) {
    engine::GameObject *shown, *hidden;
    engine::Ref<PlayerDetectArea> ahead = MakeArea(Vector3(0, 0, 3), shown, hidden);
    auto* weapons = player->GetGameObject().AddComponent<WeaponsAttackManager>();
    // One frame lets the new component start before its mode is switched.
    rt.Frame(kFrame);
    weapons->SwitchToAttackMode();
    Stick({0, 1});
    Run(0.6f);
    EXPECT_TRUE(ahead) << "a fight is going on";
    EXPECT_FALSE(shown->IsActiveSelf());
    // Out again, weapon away, and back in.
    weapons->SwitchToDefaultMode();
    // Putting the weapon away inside the area is not an entry, so the hero has to leave first. One
    // second of walking takes it from about z = 3 to about -2, clear of the trigger, and another
    // second brings it back in.
    Stick({0, -1});
    Run(1.0f);
    Stick({0, 1});
    Run(1.0f);
    EXPECT_FALSE(ahead);
    EXPECT_TRUE(shown->IsActiveSelf());
}

TEST_F(PlayerDetectAreaTest, ACanvasGroupAreaFadesItsPanelInWhileThePlayerIsInsideAndOffAfterLeaving) {
    engine::GameObject* panel = rt.CreateObject("Panel");
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    engine::GameObject* o = rt.CreateObject("Panel Area");
    o->GetTransform().SetPosition(Vector3(0, 0, 2));
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(2, 2, 2);
    box->center = Vector3(0, 1, 0);
    o->AddComponent<PlayerCanvasGroupDisplayArea>()->canvasGroup = group;
    // The area prepares the panel in its first frame, by switching it off and setting alpha to 0.
    rt.Frame(kFrame);
    EXPECT_FALSE(panel->IsActiveSelf()) << "hidden until the player comes";
    EXPECT_EQ(group->alpha, 0);
    // The trigger covers z from 1 to 3 and the hero has a radius of 0.3. It therefore touches at z
    // = 0.7 after 0.14 s and is out at z = 3.3 after 0.66 s.
    Stick({0, 1});
    Run(0.4f);  // inside since about 0.15 s
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_GT(group->alpha, 0.2f);
    // Caught halfway through: the panel must fade in and not jump to full.
    EXPECT_LT(group->alpha, 1);
    Run(1.2f);  // left at about 0.65 s
    // Checked 1.6 s after the start, which leaves more than 0.9 s for fading out. The panel is
    // switched off as well, not merely transparent.
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(panel->IsActiveSelf());
}

// --- Touches -----------------------------------------------------------------

class TouchManagerTest : public ::testing::Test {
protected:
    // Places one button of 200 by 200 in the corner at (0, 0) of a 1080 by 1920 screen. A touch at
    // (100, 100) is therefore over the UI and one at (600, 900) is not. The Image gives the button
    // something a touch can hit.
    void SetUp() override {
        _previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(std::filesystem::path(TIDEHOLD_SOURCE_DIR) / "content");
        engine::Canvas::SetScreenSize({1080, 1920});
        engine::GameObject* canvasObject = rt.CreateObject("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();
        engine::GameObject* button = rt.CreateObject("Button", &canvasObject->GetTransform());
        auto* rect = button->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = Vector2(0, 0);
        rect->anchoredPosition = Vector2(0, 0);
        rect->sizeDelta = Vector2(200, 200);
        button->AddComponent<engine::Image>();
        touch = rt.CreateObject("Touch Manager")->AddComponent<TouchManager>();
        // All four events write into one list, which preserves their order relative to each other.
        // The handler tells them apart by the event's address.
        for (auto* e : {&touch->OnTouchBegin, &touch->OnTouchEnd, &touch->OnOverUITouchBegin, &touch->OnOverUITouchEnd})
            e->Subscribe([this, e](Vector2) { calls.push_back(e == &touch->OnTouchBegin       ? "begin"
                                                              : e == &touch->OnTouchEnd       ? "end"
                                                              : e == &touch->OnOverUITouchBegin ? "ui-begin"
                                                                                                : "ui-end"); });
        rt.Frame(kFrame);
    }
    void TearDown() override { engine::Resources::SetContentRoot(_previousRoot); }
    engine::InputService& Input() { return engine::InputService::Current(); }

    std::filesystem::path _previousRoot;
    engine::Runtime rt;
    TouchManager* touch = nullptr;
    std::vector<std::string> calls;
};

// The second finger goes down, moves and lifts without leaving an entry in the list. The expected
// order also shows that the over-UI events are raised for a touch on the world, each just before
// its plain counterpart.
TEST_F(TouchManagerTest, ASecondFingerIsIgnoredWhileOneIsTracked) {
    Input().FeedFingerDown(1, {600, 900});
    rt.Frame(kFrame);
    Input().FeedFingerDown(2, {700, 900});
    Input().FeedFingerMove(2, {750, 900});
    Input().FeedFingerUp(2, {750, 900});
    rt.Frame(kFrame);
    EXPECT_EQ(touch->ActiveFinger(), 1);
    EXPECT_TRUE(touch->IsTouching);
    Input().FeedFingerUp(1, {600, 900});
    rt.Frame(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"ui-begin", "begin", "ui-end", "end"}));
    EXPECT_FALSE(touch->IsTouching);
    EXPECT_FALSE(touch->IsTouchingOverUI);
}

TEST_F(TouchManagerTest, ATouchOverTheCanvasRaisesOnlyTheOverUINotifications) {
    // The setting comes from the content folder, and the expected calls hold only while it is on.
    ASSERT_TRUE(GameSettingsData::Instance().ignoreUITouches);
    Input().FeedFingerDown(1, {100, 100});
    rt.Frame(kFrame);
    EXPECT_TRUE(touch->IsTouchingOverUI);
    EXPECT_FALSE(touch->IsTouching);
    Input().FeedFingerUp(1, {100, 100});
    rt.Frame(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"ui-begin", "ui-end"}));
}

// Where the finger lifts decides whether OnTouchEnd is raised, so a begin can be left without its
// end. Code that needs to know whether a touch is still going on should read IsTouching, which is
// cleared either way.
TEST_F(TouchManagerTest, AWorldTouchEndingOverAButtonBeginsButDoesNotEnd) {
    Input().FeedFingerDown(1, {600, 900});
    rt.Frame(kFrame);
    Input().FeedFingerMove(1, {100, 100});
    rt.Frame(kFrame);
    Input().FeedFingerUp(1, {100, 100});
    rt.Frame(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"ui-begin", "begin", "ui-end"}));
    EXPECT_FALSE(touch->IsTouching) << "the finger is up, wherever it ended";
}

}  // namespace
