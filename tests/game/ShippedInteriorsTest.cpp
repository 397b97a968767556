/*
 * Runs the real game scene on the shipped content and checks passage between the outside world and
 * the interior rooms. The first test loads each level with the quest chain switched off, verifies
 * how the scene hierarchy is split, then sends the hero in and out through InteriorManager and
 * compares positions with the entrance objects. The second puts the hero in a room before the
 * first frame and checks that ground navigation still exists afterwards. In both, the content root
 * comes first, then the runtime and its loader, then the level index, and only then the scene
 * load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/world/navigation/Navigation.h"
#include "engine/world/physics/Physics.h"
#include "game/hex/Hex.h"
#include "game/hex/HexIsland.h"
#include "game/interior/InteriorEntrance.h"
#include "game/interior/InteriorManager.h"
#include "game/interior/InteriorPlace.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/quests/QuestsManager.h"
#include "tests/support/ShippedContentRoot.h"

namespace game {
namespace {

// Only bit 6 is set, giving the value 64, so the downward ray in IsOnGround ignores whatever is
// not in that group, such as props standing on the floor.
constexpr std::uint32_t kGroundMask = 1u << 6;

// Climbs the parent chain starting at the object itself, so an object counts as being under
// itself. Objects are compared by address, so another object with the same name does not match.
bool IsUnder(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
        if (&t->GetGameObject() == &root) return true;
    return false;
}

// The ray starts half a unit above the point and runs one unit down, so ground up to 0.5 above or
// below counts. For a point at height 2 it covers 2.5 down to 1.5. Starting above matters because
// a point lying exactly on the floor would otherwise begin on the surface. Transforms are synced
// first so that physics sees objects moved since the last step.
bool IsOnGround(const engine::Vector3& at) {
    engine::Physics::SyncTransforms();
    return engine::Physics::Raycast(at + engine::Vector3(0, 0.5f, 0), engine::Vector3(0, -1, 0),
                                    1.0f, kGroundMask);
}

// Each shipped level's interiors: the outside root holds the whole outside
// world and nothing of the interiors or the hero; the named doorway leads into
// its room, whose way out stands on the room's floor and leads back to a point
// by the door; going in and out through them puts the hero where they say.
TEST(ShippedInteriorsTest, EachLevelsDoorLeadsIntoItsRoomAndBackOut) {
    struct Case {
        int levelIndex;
        const char* doorway;
        const char* room;
        bool isDoorOnOpenGround;  // its island is unlocked from the start
    };
    const Case cases[] = {{0, "Interior Entrance", "Fisher's Hut Room", true},
                          {1, "Mine Entrance Point", "Mine", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        // Built anew for each case and before the runtime, since the loader below takes its path
        // from the content root. Being declared first, it is also destroyed after the runtime that
        // reads from it.
        testsupport::ShippedContentRoot content;
        // The closing check compares against this count, so errors logged by an earlier case or
        // test are not charged to this one.
        const size_t errorsBefore = engine::Log::Count(engine::LogLevel::Error);
        engine::Runtime rt;
        rt.SetSceneLoader(
            std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
        DataManager::SetCurrentLevelIndex(c.levelIndex);
        // From the level's start point: the chain would wake the hero in the hut.
        QuestsManager::SetIsChainSwitchedOff(true);
        ASSERT_TRUE(rt.LoadScene("Game Scene"));
        // Five frames, about 0.08 seconds of game time, let the scene's objects start up before
        // anything is inspected.
        for (int i = 0; i < 5; ++i) rt.Frame(1.0f / 60);

        InteriorManager* manager = InteriorManager::Instance();
        ASSERT_NE(manager, nullptr);
        engine::GameObject* outside = manager->outsideScene.Get();
        ASSERT_NE(outside, nullptr);
        Player* hero = GameManager::Instance()->Player.Get();
        ASSERT_NE(hero, nullptr);
        EXPECT_TRUE(manager->IsPlayerInOutside());
        EXPECT_FALSE(IsUnder(hero->GetGameObject(), *outside));
        EXPECT_FALSE(IsUnder(manager->GetGameObject(), *outside));
        // The true argument takes in inactive objects too, so islands that are still locked and
        // hidden are checked as well.
        for (HexIsland* island : rt.FindObjectsOfType<HexIsland>(true))
            EXPECT_TRUE(IsUnder(island->GetGameObject(), *outside))
                << island->GetGameObject().Name();
        for (Hex* hex : rt.FindObjectsOfType<Hex>(true))
            EXPECT_TRUE(IsUnder(hex->GetGameObject(), *outside)) << hex->GetGameObject().Name();
        for (InteriorPlace* place : rt.FindObjectsOfType<InteriorPlace>(true)) {
            // Rooms must stay out of the outside root: entering one switches that root off, and a
            // room beneath it would vanish along with it.
            EXPECT_FALSE(IsUnder(place->GetGameObject(), *outside))
                << place->GetGameObject().Name();
            EXPECT_FALSE(place->GetGameObject().IsActiveSelf()) << "hidden until entered";
        }

        InteriorEntrance* door = nullptr;
        for (InteriorEntrance* e : rt.FindObjectsOfType<InteriorEntrance>(true))
            if (e->GetGameObject().Name() == c.doorway) door = e;
        ASSERT_NE(door, nullptr);
        InteriorPlace* room = door->targetInteriorPlace.Get();
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->GetGameObject().Name(), c.room);
        // The room is still inactive at this point, so the search has to include inactive
        // children.
        InteriorEntrance* exit =
            room->GetGameObject().GetComponentInChildren<InteriorEntrance>(true);
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->targetInteriorPlace.Get(), nullptr) << "the way out leads outside";
        engine::Transform* exitPoint = exit->TargetOutsidePoint();
        ASSERT_NE(exitPoint, nullptr);
        // Less than one unit between the return point and the door shows that this exit belongs to
        // this doorway and not to another one.
        EXPECT_LT(glm::distance(exitPoint->Position(), door->GetTransform().Position()), 1.0f);

        // The entrance passed in is the one the hero uses. The hero is then expected at the room's
        // own exit, within 0.2 units, and not at the outside door.
        manager->ShowTargetInterior(room, false, door);
        EXPECT_FALSE(outside->IsActiveSelf());
        EXPECT_TRUE(room->GetGameObject().IsActiveSelf());
        EXPECT_LT(glm::distance(hero->GetTransform().Position(), exit->GetTransform().Position()),
                  0.2f);
        EXPECT_TRUE(IsOnGround(hero->GetTransform().Position()))
            << "the way in stands on the room's floor";

        // A null room means going outside. The exit is passed so that its outside point decides
        // where the hero lands.
        manager->ShowTargetInterior(nullptr, false, exit);
        EXPECT_TRUE(outside->IsActiveSelf());
        EXPECT_FALSE(room->GetGameObject().IsActiveSelf());
        EXPECT_LT(glm::distance(hero->GetTransform().Position(), exitPoint->Position()), 0.2f);
        // Skipped for the mine, whose island is still locked at the start, so no ground is
        // expected under the hero there.
        if (c.isDoorOnOpenGround) {
            EXPECT_TRUE(IsOnGround(hero->GetTransform().Position()))
                << "the hero comes out on land";
        }
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errorsBefore);
    }
}

// A hero who starts the level inside (waking up in the hut) leaves the outside
// on until the level has built its navigation from it: once back outside,
// walkers still find ground.
TEST(ShippedInteriorsTest, StartingInsideKeepsTheLevelsGround) {
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    rt.SetSceneLoader(
        std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
    DataManager::SetCurrentLevelIndex(0);
    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    InteriorManager* manager = InteriorManager::Instance();
    ASSERT_NE(manager, nullptr);
    InteriorPlace* room = nullptr;
    for (InteriorPlace* place : rt.FindObjectsOfType<InteriorPlace>(true))
        if (place->GetGameObject().Name() == "Fisher's Hut Room") room = place;
    ASSERT_NE(room, nullptr);

    // Called before any frame has run, so the request arrives while the level is still starting.
    // No entrance is given, as the hero did not come through a door.
    manager->ShowTargetInterior(room, false, nullptr);
    for (int i = 0; i < 5; ++i) rt.Frame(1.0f / 60);
    EXPECT_FALSE(manager->IsPlayerInOutside())
        << "the outside goes off once the navigation is built";
    engine::NavMeshHit hit;
    // Asks for walkable ground within 0.5 units of the world origin. If the outside had been
    // switched off too early, the navigation would have been built without its land and nothing
    // would be found here.
    EXPECT_TRUE(engine::Navigation::SamplePosition(engine::NavMeshKind::Ground,
                                                   engine::Vector3(0, 0, 0), hit, 0.5f,
                                                   engine::Navigation::kWalkableAreas));
}

}  // namespace
}  // namespace game
