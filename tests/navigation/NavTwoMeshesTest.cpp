// The ground and the water mesh of one small archipelago, on scene objects.
// Flat-topped hexes of outer radius 1 (columns 1.5 apart, rows sqrt(3)), seen
// from above (x right, z forward), in a sea 0.3 below the land:
//
//        island A         locked       island B
//      cols 0..3 x 0..4.5   (4, 1)    cols 10..13, x 15..19.5
//      rows 0..2            x 6       rows 0..2
//   ~~~~~~~~~~~~~~~~~~~~~~~ sea from x -10 to 70, z -12 to 18 ~~~~~~~~~~~~~~~~
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/navigation/NavMeshObstacle.h"
#include "engine/world/navigation/NavMeshSourceTag.h"
#include "engine/world/navigation/NavMeshSurface.h"
#include "engine/world/navigation/Navigation.h"
#include "engine/world/navigation/NavigationService.h"

namespace {

using engine::GameObject;
using engine::Navigation;
using engine::NavMeshAgent;
using engine::NavMeshKind;
using engine::NavMeshSourceTag;
using engine::NavMeshSurface;
using engine::NavPathStatus;
using engine::Vector3;

constexpr NavMeshKind kGround = NavMeshKind::Ground;
constexpr NavMeshKind kWater = NavMeshKind::Water;
constexpr int kWalkable = Navigation::kWalkableAreas;
constexpr float kSeaLevel = -0.3f;
constexpr float kDt = 0.02f;
constexpr int kLockedCol = 4, kLockedRow = 1;

// Odd columns are shifted by half a row. Column 4, row 1 gives (6, 0, 1.73), while column 1, row 1
// gives (1.5, 0, 2.60), which is why many points below use z 2.6.
Vector3 HexCenter(int col, int row) {
    const float z = 1.7320508f * (static_cast<float>(row) + 0.5f * static_cast<float>(col & 1));
    return {1.5f * static_cast<float>(col), 0.0f, z};
}

Vector3 Sea(float x, float z) {
    return {x, kSeaLevel, z};
}

// The tolerance is the search distance, so this answers whether the mesh comes within reach of the
// point, not whether the point lies exactly on it. Height counts in that distance, so callers pass
// a point at the height of the mesh they ask about.
bool IsOn(NavMeshKind kind, const Vector3& point, float tolerance = 0.3f) {
    engine::NavMeshHit hit;
    return Navigation::SamplePosition(kind, point, hit, tolerance, kWalkable);
}

// Sets up the scene with both surfaces but builds neither mesh, because some tests need to change
// bounds or unlock the hex before the first build.
class NavTwoMeshesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        level = rt.CreateObject("Level");
        // Both surfaces sit on one object; UseWaterSettings is what turns the second into the
        // water surface.
        ground = level->AddComponent<NavMeshSurface>();
        water = level->AddComponent<NavMeshSurface>();
        water->UseWaterSettings();
        for (int col = 0; col < 14; ++col) {
            // Skipping columns 4 to 9 leaves the strait between the two islands; the locked hex is
            // added on its own below.
            if (col > 3 && col < 10) continue;
            for (int row = 0; row < 3; ++row) AddHex(HexCenter(col, row));
        }
        locked = AddHex(HexCenter(kLockedCol, kLockedRow));
        // While it is inactive the hex adds nothing to either mesh: its place is open sea until
        // Unlock.
        locked->SetActive(false);
        GameObject* sea = rt.CreateObject("Sea", &level->GetTransform());
        // Centred at x 30 and z 3 with a size of 80 by 30, the sea reaches from x -10 to 70 and z
        // -12 to 18, so it runs beneath the islands as well.
        sea->GetTransform().SetPosition({30.0f, kSeaLevel, 3.0f});
        auto* tag = sea->AddComponent<NavMeshSourceTag>();
        tag->shape = engine::NavSourceShape::BoxTop;
        tag->size = {80.0f, 1.0f, 30.0f};
        // This keeps the sea off the ground mesh. Hex tags leave the kind at its default; they
        // carry walkers and also cut their shape out of the water.
        tag->meshKind = kWater;
    }

    GameObject* AddHex(const Vector3& position) {
        GameObject* hex = rt.CreateObject("Hex", &level->GetTransform());
        hex->GetTransform().SetPosition(position);
        auto* tag = hex->AddComponent<NavMeshSourceTag>();
        tag->shape = engine::NavSourceShape::HexTop;
        tag->radius = 1.0f;
        tag->hexYaw = 0.0f;
        return hex;
    }

    void BuildBoth() {
        ASSERT_TRUE(ground->BuildNavMesh());
        ASSERT_TRUE(water->BuildNavMesh());
    }

    // Raises the locked hex and rebuilds the tiles around it on both meshes.
    void Unlock() {
        locked->SetActive(true);
        const Vector3 c = HexCenter(kLockedCol, kLockedRow);
        ASSERT_TRUE(
            NavMeshSurface::RebuildTilesOfAllSurfaces(c - Vector3(1, 1, 1), c + Vector3(1, 1, 1)));
    }

    // The agent joins its crowd during the next frame, so tests run one before they ask whether it
    // is on the mesh or give it a destination. The settings made here are in place by then.
    NavMeshAgent* AddAgent(NavMeshKind kind, const Vector3& position) {
        GameObject* object = rt.CreateObject(kind == kWater ? "Ship" : "Walker");
        object->GetTransform().SetPosition(position);
        auto* agent = object->AddComponent<NavMeshAgent>();
        agent->meshKind = kind;
        agent->radius = kind == kWater ? NavMeshSurface::kShipRadius : 0.3f;
        agent->speed = 5.0f;
        agent->acceleration = 30.0f;
        agent->stoppingDistance = 0.3f;
        return agent;
    }

    engine::NavMesh& Mesh(NavMeshKind kind) {
        return engine::NavigationService::Current().Mesh(kind);
    }

    // The objects and components behind the pointers below are created through this runtime; the
    // fixture itself frees nothing.
    engine::Runtime rt;
    GameObject* level = nullptr;
    GameObject* locked = nullptr;
    NavMeshSurface* ground = nullptr;
    NavMeshSurface* water = nullptr;
};

TEST_F(NavTwoMeshesTest, EachMeshHoldsOnlyItsOwnWorld) {
    BuildBoth();
    struct Case {
        const char* what;
        NavMeshKind kind;
        Vector3 point;
        bool isOn;
    };
    // Island A's west corner is at x -1. The point at x -1.5 is in open water but too near the
    // shore for a ship's centre, while x -3 is clear of it. The ground points use y 0 and the
    // water points the sea level, to match the mesh they are looked up on.
    const Case cases[] = {
        {"island A on ground", kGround, HexCenter(1, 1), true},
        {"island B on ground", kGround, HexCenter(12, 1), true},
        {"open sea on ground", kGround, {10.0f, 0.0f, 2.6f}, false},
        {"locked hex on ground", kGround, HexCenter(kLockedCol, kLockedRow), false},
        {"open sea on water", kWater, Sea(10.0f, 2.6f), true},
        {"island A on water", kWater, Sea(1.5f, 2.6f), false},
        {"half a ship's radius off A's west corner", kWater, Sea(-1.5f, 0.0f), false},
        {"two metres off A's west corner", kWater, Sea(-3.0f, 0.0f), true},
        {"sea east of the locked hex", kWater, Sea(8.0f, 1.73f), true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOn(c.kind, c.point), c.isOn) << c.what;
}

TEST_F(NavTwoMeshesTest, QueriesAndAgentsCannotBeRoutedOntoTheOtherMesh) {
    BuildBoth();
    // Walkers: island A and island B are not joined on the ground.
    EXPECT_NE(Navigation::FindPath(kGround, HexCenter(1, 1), HexCenter(12, 1), kWalkable).status,
              NavPathStatus::Complete);
    // Ships: no path ends in the middle of island A.
    EXPECT_EQ(Navigation::FindPath(kWater, Sea(-6.0f, 2.6f), Sea(1.5f, 2.6f), kWalkable).status,
              NavPathStatus::Invalid);

    NavMeshAgent* walker = AddAgent(kGround, HexCenter(0, 0));
    NavMeshAgent* ship = AddAgent(kWater, Sea(-4.0f, 2.6f));
    // One frame puts both agents into their crowds, before their state is read and destinations
    // are set.
    rt.Frame(kDt);
    ASSERT_TRUE(walker->IsOnNavMesh());
    ASSERT_TRUE(ship->IsOnNavMesh());
    EXPECT_FALSE(ship->SetDestination(Sea(1.5f, 2.6f))) << "the middle of an island is no port";
    EXPECT_FALSE(walker->SetDestination({10.0f, 0.0f, 2.6f})) << "the open sea is no road";
    // The ship sails round island A to the strait; the walker crosses the island.
    ASSERT_TRUE(ship->SetDestination(Sea(10.0f, 2.6f)));
    ASSERT_TRUE(walker->SetDestination(HexCenter(3, 2)));
    // 400 frames of 0.02 s are 8 s, enough for 40 m at full speed, which covers the ship's way
    // round the island.
    for (int frame = 0; frame < 400; ++frame) {
        rt.Frame(kDt);
        const Vector3 s = ship->GetGameObject().GetTransform().Position();
        // The ship's position is lifted to land height, and the walker's below is lowered to sea
        // level. Otherwise the 0.3 between the two meshes would use up part of the tolerance and
        // could hide a ship on land.
        ASSERT_FALSE(IsOn(kGround, {s.x, 0.0f, s.z}, 0.5f)) << "ship on land at frame " << frame;
        const Vector3 w = walker->GetGameObject().GetTransform().Position();
        ASSERT_FALSE(IsOn(kWater, {w.x, kSeaLevel, w.z}, 0.3f))
            << "walker at sea at frame " << frame;
    }
    EXPECT_LT(ship->RemainingDistance(), 0.5f);
    EXPECT_LT(walker->RemainingDistance(), 0.5f);
}

// Tile references show which tiles were replaced: those beside the hex must differ afterwards and
// those far away must be equal. The generations stay the same because no full build takes place.
TEST_F(NavTwoMeshesTest, UnlockRebuildsOnlyTheTilesAroundTheHex) {
    BuildBoth();
    const uint32_t groundGeneration = Mesh(kGround).Generation();
    const uint32_t waterGeneration = Mesh(kWater).Generation();
    const Vector3 hex = HexCenter(kLockedCol, kLockedRow);
    const Vector3 farLand = HexCenter(12, 1), farSea = Sea(60.0f, 2.6f);
    const auto nearGroundTiles = Mesh(kGround).TileRefsAt(HexCenter(2, 1));
    const auto farGroundTiles = Mesh(kGround).TileRefsAt(farLand);
    const auto farWaterTiles = Mesh(kWater).TileRefsAt(farSea);
    // Two empty lists would compare equal later and prove nothing, so the far points must have
    // tiles to begin with.
    ASSERT_FALSE(farGroundTiles.empty());
    ASSERT_FALSE(farWaterTiles.empty());

    // The east half of the locked hex lies more than a ship's radius off island A.
    const Vector3 eastHalf = Sea(hex.x + 0.5f, hex.z);
    // The point is at (6.5, 1.73) and the nearest corners of island A are at x 5.5, about 1.32 m
    // away. It has to be sailable now, or the check after the unlock would pass without any
    // change.
    ASSERT_TRUE(IsOn(kWater, eastHalf));

    Unlock();

    EXPECT_TRUE(IsOn(kGround, hex)) << "the risen hex is walkable";
    EXPECT_FALSE(IsOn(kWater, eastHalf)) << "and no longer sailable";
    // A complete path shows that the new tiles are linked to each other and to the land around
    // them, not just present.
    EXPECT_EQ(Navigation::FindPath(kGround, HexCenter(0, 1), hex, kWalkable).status,
              NavPathStatus::Complete);
    EXPECT_NE(Mesh(kGround).TileRefsAt(HexCenter(2, 1)), nearGroundTiles);
    EXPECT_EQ(Mesh(kGround).TileRefsAt(farLand), farGroundTiles);
    EXPECT_EQ(Mesh(kWater).TileRefsAt(farSea), farWaterTiles);
    EXPECT_EQ(Mesh(kGround).Generation(), groundGeneration) << "no full build";
    EXPECT_EQ(Mesh(kWater).Generation(), waterGeneration) << "no full build";
    EXPECT_TRUE(
        engine::Log::Contains("ground navigation mesh tiles rebuilt", engine::LogLevel::Info));
    EXPECT_TRUE(
        engine::Log::Contains("water navigation mesh tiles rebuilt", engine::LogLevel::Info));
}

TEST_F(NavTwoMeshesTest, ObstaclesStayCutAndAgentsKeepTheirPlaceAcrossATileRebuild) {
    BuildBoth();
    // A hut on island A, in the tile the unlock rebuilds.
    GameObject* hut = rt.CreateObject("Hut");
    // Raised by half its height of 1, so that the hut stands on the land.
    hut->GetTransform().SetPosition(HexCenter(1, 0) + Vector3(0, 0.5f, 0));
    hut->AddComponent<engine::NavMeshObstacle>()->size = {0.6f, 1.0f, 0.6f};
    NavMeshAgent* walker = AddAgent(kGround, HexCenter(0, 2));
    NavMeshAgent* ship = AddAgent(kWater, Sea(-4.0f, -1.0f));
    rt.Frame(kDt);
    ASSERT_FALSE(IsOn(kGround, HexCenter(1, 0)));
    ASSERT_TRUE(walker->SetDestination(HexCenter(3, 0)));
    ASSERT_TRUE(ship->SetDestination(Sea(-4.0f, 8.0f)));
    // Ten frames get both agents under way, so the rebuild meets them in the middle of their
    // routes.
    for (int i = 0; i < 10; ++i) rt.Frame(kDt);
    const Vector3 walkerBefore = walker->NextPosition(), shipBefore = ship->NextPosition();

    Unlock();

    EXPECT_FALSE(IsOn(kGround, HexCenter(1, 0))) << "the hut is still cut in";
    // No frame runs between the two readings, so any shift would come from the rebuild itself.
    EXPECT_LT(glm::distance(walker->NextPosition(), walkerBefore), 0.05f);
    EXPECT_LT(glm::distance(ship->NextPosition(), shipBefore), 0.05f);
    EXPECT_TRUE(walker->IsOnNavMesh());
    EXPECT_TRUE(ship->IsOnNavMesh());
    rt.Frame(kDt);
    // After a single frame the walker still has speed, which shows that it kept its destination
    // without a new SetDestination call.
    EXPECT_GT(glm::length(walker->Velocity()), 0.5f) << "the walker walks on";
    // The limit of 0.4 is just above the stopping distance of 0.3, so the loop ends once the agent
    // arrives; the 300 frames, or 6 s, bound the wait if it does not.
    for (int i = 0; i < 300 && walker->RemainingDistance() > 0.4f; ++i) rt.Frame(kDt);
    EXPECT_LT(glm::distance(walker->NextPosition(), HexCenter(3, 0)), 0.5f);
    for (int i = 0; i < 300 && ship->RemainingDistance() > 0.4f; ++i) rt.Frame(kDt);
    EXPECT_LT(glm::distance(ship->NextPosition(), Sea(-4.0f, 8.0f)), 0.5f);
}

// The agent is counted in the crowd of its kind even with no mesh beneath it. A change of meshKind
// takes effect in the next frame, while deactivating the object removes it from its present crowd
// at once.
TEST_F(NavTwoMeshesTest, AnAgentWhoseMeshKindChangesJoinsTheOtherCrowd) {
    BuildBoth();
    NavMeshAgent* boat = AddAgent(kGround, Sea(-4.0f, 2.6f));
    rt.Frame(kDt);
    auto& service = engine::NavigationService::Current();
    EXPECT_EQ(service.Crowd(kGround).AgentCount(), 1);
    EXPECT_FALSE(boat->IsOnNavMesh()) << "no ground under the boat";

    boat->meshKind = kWater;
    rt.Frame(kDt);
    EXPECT_EQ(service.Crowd(kGround).AgentCount(), 0);
    EXPECT_EQ(service.Crowd(kWater).AgentCount(), 1);
    ASSERT_TRUE(boat->IsOnNavMesh());
    EXPECT_TRUE(boat->SetDestination(Sea(-4.0f, 8.0f)));
    boat->GetGameObject().SetActive(false);
    EXPECT_EQ(service.Crowd(kWater).AgentCount(), 0) << "it leaves the crowd it is in";
}

TEST_F(NavTwoMeshesTest, ConfiguredBoundsMakeRoomForLandAddedLater) {
    // A new islet far east, out of every tag's bounds at the first build.
    const Vector3 islet{40.0f, 0.0f, 3.0f};
    struct Case {
        const char* what;
        Vector3 boundsSize;
        bool isTileRebuild;
    };
    // A size of zero means that no bounds are set. The second case spans x -15 to 75 and z -17 to
    // 23, which includes the islet at x 40 before any land is there.
    const Case cases[] = {
        {"without bounds: a full build", {0, 0, 0}, false},
        {"bounds over the sea: tiles only", {90, 4, 40}, true},
    };
    for (const Case& c : cases) {
        ground->boundsCenter = {30.0f, 0.0f, 3.0f};
        ground->boundsSize = c.boundsSize;
        ASSERT_TRUE(ground->BuildNavMesh());
        // Read after the build, so a later difference comes from RebuildTiles falling back to a
        // full build.
        const uint32_t generation = Mesh(kGround).Generation();
        GameObject* hex = AddHex(islet);
        ASSERT_TRUE(ground->RebuildTiles(islet - Vector3(1), islet + Vector3(1)));
        EXPECT_TRUE(IsOn(kGround, islet)) << c.what;
        EXPECT_EQ(Mesh(kGround).Generation() == generation, c.isTileRebuild) << c.what;
        // The islet has to be gone before the next case builds, or it would already be part of the
        // first mesh.
        rt.Destroy(hex);
        rt.Frame(kDt);
    }
}

// With no mesh to patch, the box is set aside and the whole ground is built. The far island proves
// it, as it lies well outside the box. This call concerns one surface, unlike the call in Unlock,
// which reaches them all.
TEST_F(NavTwoMeshesTest, RebuildingTilesWithoutAMeshBuildsItAll) {
    locked->SetActive(true);
    const Vector3 hex = HexCenter(kLockedCol, kLockedRow);
    ASSERT_TRUE(ground->RebuildTiles(hex - Vector3(1), hex + Vector3(1)));
    EXPECT_TRUE(Mesh(kGround).IsBuilt());
    EXPECT_TRUE(IsOn(kGround, HexCenter(12, 1))) << "the whole ground, not just the box";
    EXPECT_FALSE(Mesh(kWater).IsBuilt()) << "the water surface was not asked";
}

}  // namespace
