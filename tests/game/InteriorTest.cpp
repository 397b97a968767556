/*
 * Exercises the switch between an outside world and hidden interiors by stepping a small simulated
 * world frame by frame. The fixture builds a hero whose walking is a plain flag, a door outside,
 * two hidden rooms with an exit each, and the manager that shows one place at a time. WalkTo
 * raises the flag, jumps the player onto a spot and lowers the flag again, which is what makes an
 * entrance fire and ask the manager for a switch; other tests call ShowTargetInterior directly.
 * The last test builds its own worlds, to check which ids the buildings inside interiors end up
 * with.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HeroControllerFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/building/InteriorBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/HealthController.h"
#include "game/interior/InteriorEntrance.h"
#include "game/interior/InteriorManager.h"
#include "game/interior/InteriorPlace.h"
#include "game/managers/UIManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerMovement.h"

using namespace game;
using engine::Vector3;

namespace {

constexpr float kStep = 0.02f;  // one frame is one physics step
const Vector3 kDoor(0, 0, 5);
// The interiors lie 50 below the outside and 40 apart. Entrances reach little more than 1, so a
// player standing at one of these spots cannot touch the trigger of another.
const Vector3 kRoom(0, -50, 0);
const Vector3 kCellar(40, -50, 0);
const Vector3 kBackDoor(-6, 0, 2);

// The hero whose walking the test decides.
class WalkingPlayer : public Player {
public:
    // Entrances fire on the change from walking to standing, so the tests flip this by hand
    // instead of feeding the movement code.
    bool isWalking = false;
    bool IsMoving() const override { return isWalking; }
};

// An entrance that only counts its switches.
class CountingEntrance : public InteriorEntrance {
public:
    // The override does not call the base class, so a trigger raises this number and leaves the
    // player where they are.
    int triggers = 0;
    void Triggered() override { ++triggers; }
};

// Drops the height and renormalises, so a dot product of two results compares only the heading.
// The transform must not face straight up or down, as nothing would be left to normalise.
Vector3 FlatForward(const engine::Transform& t) {
    Vector3 f = t.Forward();
    f.y = 0;
    return glm::normalize(f);
}

// An outside world with a door at kDoor into a room at kRoom (its exit at the
// room's centre, facing +z), a second room at kCellar, and the manager.
class InteriorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A message captured during an earlier test could otherwise satisfy a later check of the
        // log.
        engine::Log::ClearCapture();
        heroController =
            testing_game::MakeHeroController({{"Speed", "float"}, {"Cancel", "trigger"}});
        engine::GameObject* hero = rt.CreateObject("Hero");
        // The hero stays inactive until the model child and its animator controller are in place,
        // so the parts wake together on a complete hierarchy.
        hero->SetActive(false);
        hero->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        hero->AddComponent<HealthController>();
        player = hero->AddComponent<WalkingPlayer>();
        hero->AddComponent<PlayerMovement>();
        engine::GameObject* model = rt.CreateObject("Model", &hero->GetTransform());
        model->AddComponent<engine::Animator>()->controller = heroController.get();
        model->AddComponent<PlayerAnimator>();
        hero->SetActive(true);

        outside = rt.CreateObject("Outside");
        managerObject = rt.CreateObject("Interiors");
        room = MakePlace("Room", kRoom);
        roomExit = MakeEntrance<InteriorEntrance>("Room Exit", kRoom, &room->GetTransform());
        cellar = MakePlace("Cellar", kCellar);
        cellarExit =
            MakeEntrance<InteriorEntrance>("Cellar Exit", kCellar, &cellar->GetTransform());
        door = MakeEntrance<InteriorEntrance>("Door", kDoor, &outside->GetTransform());
        // Only the door names a target place. The two exits leave theirs unset, which sends the
        // player outside.
        door->targetInteriorPlace = room;
        manager = managerObject->AddComponent<InteriorManager>();
        manager->outsideScene = outside;
        rt.Frame(kStep);
    }

    InteriorPlace* MakePlace(const std::string& name, const Vector3& at) {
        engine::GameObject* object = rt.CreateObject(name, &managerObject->GetTransform());
        object->GetTransform().SetPosition(at);
        auto* place = object->AddComponent<InteriorPlace>();
        // Places start hidden. From here on it is the manager that shows a place when the player
        // enters it and hides it when they leave.
        object->SetActive(false);
        return place;
    }

    // The trigger radius of 1 and the hero's 0.3 make contact at centre distances below about 1.3.
    // The distances in the tests rest on this: 0.3 and 0.5 count as inside, 3 and 5 as outside.
    template <class T>
    T* MakeEntrance(const std::string& name, const Vector3& at, engine::Transform* parent) {
        engine::GameObject* object = rt.CreateObject(name, parent);
        object->GetTransform().SetPosition(at);
        auto* trigger = object->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 1;
        return object->AddComponent<T>();
    }

    void Run(float seconds) {
        // Adding a half rounds to the nearest frame count. 0.1 s over 0.02 s is 5 frames, and a
        // quotient a hair under 5 would otherwise be cut to 4.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) rt.Frame(kStep);
    }
    // Walks the player to a point (one jump), then stands there a while.
    void WalkTo(const Vector3& at, const Vector3& facing) {
        // The flag goes up before the jump, so the physics step that first finds the player inside
        // an entrance sees them walking. A player who appears there standing does not fire it.
        player->isWalking = true;
        player->GetTransform().SetPositionAndRotation(at, engine::LookRotation(facing));
        Run(0.1f);
        // Stopping while still inside is what fires an armed entrance; the frames after it give
        // the switch time to happen.
        player->isWalking = false;
        Run(0.1f);
    }
    // Walks out of the entrance where the switch put the player and back in.
    void WalkOutAndBackIn(const Vector3& entrance) {
        // The player was put down on this entrance, so it ignores them until they leave. Three
        // units away is beyond its reach, and coming back to 0.3 from its centre is a new visit.
        WalkTo(entrance + Vector3(0, 0, -3), Vector3(0, 0, -1));
        WalkTo(entrance + Vector3(0, 0, 0.3f), Vector3(0, 0, 1));
    }
    Vector3 PlayerAt() const { return player->GetTransform().Position(); }

    engine::Runtime rt;
    std::unique_ptr<engine::AnimatorControllerData> heroController;
    // The raw pointers from here on refer to objects and components created in rt, and hold only
    // while it lives.
    WalkingPlayer* player = nullptr;
    engine::GameObject* outside = nullptr;
    engine::GameObject* managerObject = nullptr;
    InteriorManager* manager = nullptr;
    InteriorPlace* room = nullptr;
    InteriorPlace* cellar = nullptr;
    InteriorEntrance* door = nullptr;
    InteriorEntrance* roomExit = nullptr;
    InteriorEntrance* cellarExit = nullptr;
};

// ---------------------------------------------------------------- the switch

TEST_F(InteriorTest, WalkingInAndOutWithoutATargetPointReturnsToTheDoorFacingAway) {
    EXPECT_TRUE(manager->IsPlayerInOutside());
    // Half a unit short of the door's centre is within reach of the trigger, yet different from
    // kDoor, so the check after the return can tell the remembered spot from the door itself.
    const Vector3 entered = kDoor + Vector3(0, 0, -0.5f);
    WalkTo(entered, Vector3(0, 0, 1));

    EXPECT_FALSE(manager->IsPlayerInOutside());
    EXPECT_FALSE(outside->IsActiveSelf());
    EXPECT_EQ(manager->CurrentInteriorPlace(), room);
    EXPECT_TRUE(room->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(player->GetGameObject().IsActiveSelf());
    EXPECT_NEAR(glm::distance(PlayerAt(), kRoom + Vector3(0, InteriorManager::kPlacementLift, 0)),
                0, 1e-4f);
    // Both vectors have length 1, so their dot product is 1 only when the player faces the way the
    // exit faces.
    EXPECT_NEAR(
        glm::dot(FlatForward(player->GetTransform()), FlatForward(roomExit->GetTransform())), 1,
        1e-4f);

    WalkOutAndBackIn(kRoom);
    EXPECT_TRUE(manager->IsPlayerInOutside());
    EXPECT_EQ(manager->CurrentInteriorPlace(), nullptr);
    EXPECT_FALSE(room->GetGameObject().IsActiveSelf());
    // Where they went in, lifted clear of the floor, turned away from the door.
    EXPECT_NEAR(glm::distance(PlayerAt(), entered + Vector3(0, InteriorManager::kPlacementLift, 0)),
                0, 1e-4f);
    // They went in facing +z, so coming out turned away from the door means facing -z.
    EXPECT_NEAR(glm::dot(FlatForward(player->GetTransform()), Vector3(0, 0, -1)), 1, 1e-4f);
    ASSERT_TRUE(player->playerMovement);
    EXPECT_TRUE(player->playerMovement->IsCanMove());
}

TEST_F(InteriorTest, AnExitWithATargetPointPutsThePlayerThereAndLaterExitsReuseIt) {
    engine::GameObject* point = rt.CreateObject("Back Door Point", &outside->GetTransform());
    point->GetTransform().SetPositionAndRotation(kBackDoor,
                                                 engine::LookRotation(Vector3(-1, 0, 0)));
    // A target point takes the place of the remembered spot by the door, for both position and
    // facing.
    roomExit->targetOutsidePoint = &point->GetTransform();

    WalkTo(kDoor + Vector3(0, 0, -0.5f), Vector3(0, 0, 1));
    ASSERT_EQ(manager->CurrentInteriorPlace(), room);
    WalkOutAndBackIn(kRoom);
    ASSERT_TRUE(manager->IsPlayerInOutside());
    EXPECT_NEAR(
        glm::distance(PlayerAt(), kBackDoor + Vector3(0, InteriorManager::kPlacementLift, 0)), 0,
        1e-4f);
    EXPECT_NEAR(glm::dot(FlatForward(player->GetTransform()), Vector3(-1, 0, 0)), 1, 1e-4f);

    // Sent outside again without an entrance (as a quest may), the player
    // comes out at the same spot.
    player->GetTransform().SetPosition(Vector3(3, 0, -3));
    // A null place means outside. The player is outside already, yet the call still places them,
    // unlike a repeated request for the current interior.
    manager->ShowTargetInterior(nullptr, false, nullptr);
    EXPECT_NEAR(
        glm::distance(PlayerAt(), kBackDoor + Vector3(0, InteriorManager::kPlacementLift, 0)), 0,
        1e-4f);
}

TEST_F(InteriorTest, WithTheBlackScreenTheSwitchWaitsUntilItIsBlack) {
    engine::GameObject* ui = rt.CreateObject("UI");
    // The UI is kept inactive while it is wired, so the overlay and its canvas group are set
    // before anything in it wakes.
    ui->SetActive(false);
    auto* uiManager = ui->AddComponent<UIManager>();
    engine::GameObject* overlayObject = rt.CreateObject("Overlay", &ui->GetTransform());
    auto* overlay = overlayObject->AddComponent<UIOverlay>();
    engine::GameObject* blackout = rt.CreateObject("Blackout", &overlayObject->GetTransform());
    overlay->blackoutCanvasGroup = blackout->AddComponent<engine::CanvasGroup>();
    blackout->SetActive(false);
    uiManager->overlay = overlay;
    ui->SetActive(true);
    rt.Frame(kStep);

    manager->ShowTargetInterior(room, true, door);
    EXPECT_TRUE(blackout->IsActiveSelf());
    // Movement is locked from the request on, not from the moment the screen is black.
    EXPECT_FALSE(player->playerMovement->IsCanMove());
    // Two runs of 0.6 of the fade-in: the first ends at 60 percent, with the switch still pending,
    // and the second passes 100 percent, by when it must have happened.
    Run(UIOverlay::kBlackoutFadeInDuration * 0.6f);
    EXPECT_TRUE(manager->IsPlayerInOutside()) << "still fading in";
    EXPECT_EQ(manager->CurrentInteriorPlace(), nullptr);
    Run(UIOverlay::kBlackoutFadeInDuration * 0.6f);
    EXPECT_FALSE(manager->IsPlayerInOutside());
    EXPECT_EQ(manager->CurrentInteriorPlace(), room);
    EXPECT_TRUE(overlay->IsBlackoutShown()) << "the black screen stays a while after the switch";
    // Covers the delay after the switch and the whole fade-out, with 0.2 s to spare for the part
    // that is rounded to frames.
    Run(InteriorManager::kBlackoutFadeOutDelay + UIOverlay::kBlackoutFadeOutDuration + 0.2f);
    EXPECT_FALSE(overlay->IsBlackoutShown());
    EXPECT_TRUE(player->playerMovement->IsCanMove());
}

TEST_F(InteriorTest, GoingFromOneInteriorToAnotherKeepsTheSpotOutside) {
    const Vector3 entered = kDoor + Vector3(0, 0, -0.5f);
    WalkTo(entered, Vector3(0, 0, 1));
    ASSERT_EQ(manager->CurrentInteriorPlace(), room);
    // Going from place to place must not replace the remembered spot with one inside the room; the
    // walk out of the cellar below still ends by the door.
    manager->ShowTargetInterior(cellar, false, nullptr);
    EXPECT_EQ(manager->CurrentInteriorPlace(), cellar);
    EXPECT_FALSE(room->GetGameObject().IsActiveSelf());
    EXPECT_NEAR(glm::distance(PlayerAt(), kCellar + Vector3(0, InteriorManager::kPlacementLift, 0)),
                0, 1e-4f);
    Run(0.1f);

    WalkOutAndBackIn(kCellar);
    ASSERT_TRUE(manager->IsPlayerInOutside());
    // Height is left out, because placing the player lifts them off the floor.
    EXPECT_NEAR(PlayerAt().x, entered.x, 1e-4f);
    EXPECT_NEAR(PlayerAt().z, entered.z, 1e-4f);
}

TEST_F(InteriorTest, SwitchingToTheCurrentInteriorDoesNothing) {
    manager->ShowTargetInterior(room, false, nullptr);
    ASSERT_EQ(manager->CurrentInteriorPlace(), room);
    Run(0.1f);
    // Away from the exit where a switch would put the player, so a second placement would show up
    // as a move.
    const Vector3 walked = kRoom + Vector3(0.5f, 0, 0.5f);
    player->GetTransform().SetPosition(walked);

    // The black screen is requested too, to show that a request with nothing to do does not leave
    // movement locked.
    manager->ShowTargetInterior(room, true, nullptr);
    EXPECT_EQ(manager->CurrentInteriorPlace(), room);
    EXPECT_NEAR(glm::distance(PlayerAt(), walked), 0, 1e-6f);
    ASSERT_TRUE(player->playerMovement);
    EXPECT_TRUE(player->playerMovement->IsCanMove());
}

TEST_F(InteriorTest, APlayerPutDownOnAnEntranceIsNotSentStraightBack) {
    // Standing in the door, still walking when each switch puts them down on
    // an entrance, then stopping there: neither entrance sends them back.
    player->GetTransform().SetPositionAndRotation(kDoor + Vector3(0, 0, -0.5f),
                                                  engine::LookRotation(Vector3(0, 0, 1)));
    Run(0.1f);
    struct Case {
        const char* name;
        InteriorPlace* target;
        InteriorEntrance* through;
        bool isOutsideAfter;
    };
    // The order matters: the second case starts in the room where the first one ended, and leads
    // back to the spot by the door, within the door's reach.
    const Case cases[] = {{"onto the room's exit", room, door, false},
                          {"onto the door", nullptr, roomExit, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Walking through the switch and stopping afterwards is the very pattern that fires an
        // entrance, so only the memory of having been put down there holds it back.
        player->isWalking = true;
        manager->ShowTargetInterior(c.target, false, c.through);
        Run(0.1f);
        player->isWalking = false;
        Run(0.5f);
        EXPECT_EQ(manager->IsPlayerInOutside(), c.isOutsideAfter);
        EXPECT_EQ(manager->CurrentInteriorPlace(), c.target);
    }
    // Once they walk out and back in, the door works again.
    WalkOutAndBackIn(kDoor);
    EXPECT_EQ(manager->CurrentInteriorPlace(), room);
}

// Put down on the room's exit and, in the same frame, moved elsewhere in the
// room (the wake-up's bed): no physics step saw the player on the exit or
// leave it. Told so, the exit takes the player's first walk onto it.
TEST_F(InteriorTest, AnEntranceToldThePlayerMovedAwayTakesTheirFirstWalkOntoIt) {
    manager->ShowTargetInterior(room, false, nullptr);
    player->GetTransform().SetPosition(kRoom + Vector3(0, 0, 3));
    // Without this the exit would go on waiting for the player to leave it and would pass over the
    // walk that follows.
    roomExit->PlayerMovedAway();
    Run(0.2f);
    ASSERT_EQ(manager->CurrentInteriorPlace(), room);
    WalkTo(kRoom + Vector3(0, 0, 0.3f), Vector3(0, 0, -1));
    EXPECT_TRUE(manager->IsPlayerInOutside());
    EXPECT_EQ(manager->CurrentInteriorPlace(), nullptr);
}

// ---------------------------------------------------------------- entrances

TEST_F(InteriorTest, AnEntranceFiresOnceAPlayerWhoWalkedInStandsStill) {
    struct Case {
        const char* name;
        bool isWalkingIn;
        bool isStoppingInside;
        int expectedTriggers;
    };
    const Case cases[] = {{"walks in and stops", true, true, 1},
                          {"walks in and keeps walking", true, false, 0},
                          {"appears standing", false, true, 0}};
    const Vector3 at(20, 0, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* entrance = MakeEntrance<CountingEntrance>(c.name, at, &outside->GetTransform());
        player->GetTransform().SetPosition(at + Vector3(0, 0, -5));
        // Five frames out of reach let the entrance see the player absent before they appear on
        // it.
        Run(0.1f);
        player->isWalking = c.isWalkingIn;
        player->GetTransform().SetPosition(at);
        Run(0.1f);
        player->isWalking = !c.isStoppingInside;
        Run(0.5f);
        EXPECT_EQ(entrance->triggers, c.expectedTriggers);
        player->isWalking = false;
        // The three entrances share one spot, so each is switched off after its case and the next
        // one is tested alone.
        entrance->GetGameObject().SetActive(false);
    }
}

TEST_F(InteriorTest, AnEntranceFiresOncePerVisitAndDisarmsWhenLeftOrDisabled) {
    const Vector3 at(20, 0, 20);
    auto* entrance = MakeEntrance<CountingEntrance>("Gate", at, &outside->GetTransform());
    // Begins out of reach on purpose: an entrance that has fired counts a new visit only after the
    // player has left.
    auto stopInside = [&] {
        WalkTo(at + Vector3(0, 0, -5), Vector3(0, 0, 1));
        WalkTo(at, Vector3(0, 0, 1));
    };
    stopInside();
    EXPECT_TRUE(entrance->IsTriggered());
    Run(0.5f);
    EXPECT_TRUE(entrance->IsTriggered()) << "stays marked while the player stays";
    EXPECT_EQ(entrance->triggers, 1);

    WalkTo(at + Vector3(0, 0, -5), Vector3(0, 0, -1));
    EXPECT_FALSE(entrance->IsTriggered());
    EXPECT_FALSE(entrance->IsPlayerEntered());

    stopInside();
    EXPECT_TRUE(entrance->IsTriggered()) << "a new visit fires again";
    EXPECT_EQ(entrance->triggers, 2);
    // Disabling clears both marks at once, although the player is still standing inside and never
    // walked out.
    entrance->SetEnabled(false);
    EXPECT_FALSE(entrance->IsTriggered());
    EXPECT_FALSE(entrance->IsPlayerEntered());
}

// ---------------------------------------------------------------- the manager

TEST_F(InteriorTest, ASecondManagerRemovesItself) {
    engine::GameObject* second = rt.CreateObject("More Interiors");
    // The handle turns empty once the component is destroyed, where a plain pointer would be left
    // dangling.
    engine::Ref<InteriorManager> extra = second->AddComponent<InteriorManager>();
    rt.Frame(kStep);
    EXPECT_FALSE(extra);
    EXPECT_EQ(InteriorManager::Instance(), manager);
    EXPECT_TRUE(engine::Log::Contains("Another instance of InteriorManager"));
}

// Buildings in a hidden interior are ready from the first frame: the manager
// initialises them (inactive ones too) with an empty id, so they keep their
// configured ids, except those under a level, whose controller numbers them
// first and which are never initialised again.
TEST(InteriorBuildingsTest, EachBuildingIsInitialisedOnceKeepingTheIdItIsGiven) {
    struct Case {
        const char* name;
        bool isManagerInLevel;
        const char* expectedId;
    };
    const Case cases[] = {{"interiors inside the level", true, "0_Building0"},
                          {"interiors outside every level", false, "HutShelf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own, since a manager that is still alive makes a new one
        // remove itself.
        engine::Runtime rt;
        engine::GameObject* levelObject = rt.CreateObject("Level 0");
        levelObject->SetActive(false);
        auto* level = levelObject->AddComponent<LevelController>();
        engine::GameObject* interiors = rt.CreateObject(
            "Interiors", c.isManagerInLevel ? &levelObject->GetTransform() : nullptr);
        interiors->AddComponent<InteriorManager>();
        engine::GameObject* hiddenRoom = rt.CreateObject("Hut Room", &interiors->GetTransform());
        hiddenRoom->AddComponent<InteriorPlace>();
        auto* shelf =
            rt.CreateObject("Shelf", &hiddenRoom->GetTransform())->AddComponent<InteriorBuilding>();
        shelf->id = "HutShelf";
        hiddenRoom->SetActive(false);
        // As the level manager does: the level's ids first, then its first frame.
        level->Initialize();
        // Outside the level, Initialize found no building to number, so the manager does the work
        // in this frame and HutShelf stays. Inside it, the shelf is numbered already and must be
        // passed over.
        rt.Frame(kStep);
        EXPECT_TRUE(shelf->IsInitialized());
        EXPECT_EQ(shelf->id, c.expectedId);
    }
}

}  // namespace
