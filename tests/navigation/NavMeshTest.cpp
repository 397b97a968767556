/*
 * Builds navigation meshes from small hand-made geometry and checks what they answer to path,
 * sampling, ray and random point queries. Tests on the fixture begin with an empty log capture and
 * a fresh mesh of the same world, so error counts and obstacle counts start at zero. Obstacle
 * changes on a built mesh are queued and reach it through updates, so a test settles the mesh
 * between a change and the query that should see it. Refused input is judged by the return value,
 * the logged error and the state left behind. Many expected coordinates rest on a margin of about
 * 0.4 m taken off the platform edges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/world/navigation/NavMesh.h"
#include "tests/navigation/NavTestWorld.h"

namespace {

using engine::NavMesh;
using engine::NavMeshBuildSettings;
using engine::NavMeshGeometry;
using engine::NavPath;
using engine::NavPathStatus;
using engine::Vector3;

// Query masks hold one bit per area index, so an area number must be shifted into place before it
// is passed as a mask.
constexpr uint16_t kWalkable = 1u << engine::kNavAreaWalkable;

class NavMeshTest : public ::testing::Test {
protected:
    // The log capture is shared by all tests in the process, so it is cleared first; tests that
    // expect an exact error count rely on this. A failed ASSERT here keeps the test body from
    // running on an unbuilt mesh.
    void SetUp() override {
        engine::Log::ClearCapture();
        ASSERT_TRUE(mesh.Build(navtest::MakeWorld(), NavMeshBuildSettings{}));
    }

    // Every point along the path, sampled finely, stands on the mesh.
    void ExpectPathOnMesh(const NavPath& path) {
        // Starts at 1 because a segment needs two corners. A path with fewer than two corners
        // checks nothing here, so callers test the status or the corners first.
        for (size_t i = 1; i < path.corners.size(); ++i) {
            for (float t = 0.0f; t <= 1.0f; t += 0.1f) {
                const Vector3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
                EXPECT_TRUE(mesh.IsOnMesh(p, 0.2f)) << "segment " << i << " t " << t;
            }
        }
    }

    NavMesh mesh;
};

// With a margin of 0.4 m the bridge can be walked for z 1.4 to 2.6, and it is entered at x 3.6 and
// left at x 8.4. The straight line has z = 0.6 + 0.28 * (x - 1), which gives 1.33 at x 3.6 and
// 2.67 at x 8.4. It therefore clips both ends of the bridge, and a valid path needs at least one
// corner between its two end points.
TEST_F(NavMeshTest, PathCrossesTheBridgeAndBendsIntoIt) {
    const Vector3 from{1, 0, 0.6f}, to{11, 0, 3.4f};
    const NavPath path = mesh.FindPath(from, to, kWalkable);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u) << "the straight line leaves the bridge; the path must turn";
    EXPECT_LT(glm::distance(path.corners.front(), from), 0.2f);
    EXPECT_LT(glm::distance(path.corners.back(), to), 0.2f);
    // Longer than the straight line, but no wild detour.
    EXPECT_GT(path.Length(), glm::distance(from, to));
    // The straight line is about 10.39 m long, so the path must stay below about 11.39 m.
    EXPECT_LT(path.Length(), glm::distance(from, to) + 1.0f);
    for (const Vector3& c : path.corners) {
        EXPECT_NEAR(c.y, 0.0f, 0.2f);
        // The bounds apply strictly between the platforms, where the bridge is the sole ground; on
        // A and B a corner may have other z values.
        if (c.x > 4.0f && c.x < 8.0f) {
            EXPECT_GE(c.z, 1.3f);
            EXPECT_LE(c.z, 2.7f);
        }
    }
    ExpectPathOnMesh(path);
}

// The goal lies on the mesh of C, but nothing connects C to the rest. That makes the result
// Partial rather than Invalid, and the path stops at B's east edge, near x 11.6.
TEST_F(NavMeshTest, PathToUnreachableIslandIsPartialAndEndsOnNearSide) {
    const NavPath path = mesh.FindPath({1, 0, 2}, {22, 0, 2}, kWalkable);
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_GT(path.corners.back().x, 11.0f);
    EXPECT_LT(path.corners.back().x, 12.0f);
    ExpectPathOnMesh(path);
}

// Invalid differs from Partial in that an end has no mesh near it at all. The three pairs cover a
// start far outside the world, a goal 4 m from the nearest platform, and a goal 5 m above A, which
// shows that height counts too.
TEST_F(NavMeshTest, PathWithAnEndFarFromTheMeshIsInvalid) {
    for (const auto& [from, to] : std::vector<std::pair<Vector3, Vector3>>{
             {{50, 0, 50}, {2, 0, 2}}, {{2, 0, 2}, {16, 0, 2}}, {{2, 0, 2}, {2, 5, 2}}}) {
        const NavPath path = mesh.FindPath(from, to, kWalkable);
        EXPECT_EQ(path.status, NavPathStatus::Invalid);
        EXPECT_TRUE(path.corners.empty());
    }
}

// The reach is measured to the eroded mesh, not to the platform. From z 5 the bridge's edge near z
// 2.6 is about 2.4 m away, so a reach of 1 misses and a reach of 3 hits.
TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointWithinReach) {
    struct Case {
        Vector3 point;
        float maxDistance;
        bool isHit;
        Vector3 expected;
    };
    const Case cases[] = {
        {{2, 0.5f, 2}, 1.0f, true, {2, 0, 2}},      // above a platform
        {{2, 3.0f, 2}, 1.0f, false, {}},            // too high above it
        {{6, 0, 5}, 1.0f, false, {}},               // beside the bridge, out of reach
        {{6, 0, 5}, 3.0f, true, {6, 0, 2.5f}},      // reaches the bridge's eroded edge
        {{16, 0, 2}, 1.0f, false, {}},              // the open gap between B and C
        {{-0.5f, 0, 2}, 1.5f, true, {0.5f, 0, 2}},  // off A's west edge
    };
    for (const Case& c : cases) {
        // Starts far from every expected point, so a call that returns true without writing a hit
        // fails the distance check below.
        Vector3 hit{-99.0f};
        EXPECT_EQ(mesh.SamplePosition(c.point, c.maxDistance, hit, kWalkable), c.isHit)
            << c.point.x << "," << c.point.y << "," << c.point.z;
        if (c.isHit) {
            EXPECT_LT(glm::distance(hit, c.expected), 0.15f);
        }
    }
}

// The points at x 0.6 and x 0.2 both lie on platform A, whose edge is at x 0, yet the second is
// too near that edge for an agent's centre.
TEST_F(NavMeshTest, EdgesAreErodedByTheAgentRadius) {
    EXPECT_TRUE(mesh.IsOnMesh({2, 0, 2}));
    EXPECT_TRUE(mesh.IsOnMesh({0.6f, 0, 2}));
    EXPECT_FALSE(mesh.IsOnMesh({0.2f, 0, 2}));  // inside the agent's margin
    EXPECT_FALSE(mesh.IsOnMesh({6, 0, 0.9f}));  // off the bridge
}

// Two separate platforms carry different area indices. The sampled points are the same throughout
// and the mask alone decides whether they are found, so a mask of 0 finds nothing even in the
// middle of a platform.
TEST(NavMeshAreas, QueriesSeeOnlyTheAreasOfTheirMask) {
    NavMeshGeometry geometry;
    geometry.AddBoxTop({0, -1, 0}, {4, 0, 4}, engine::kNavAreaWalkable);
    geometry.AddBoxTop({10, -1, 0}, {14, 0, 4}, 3);
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(geometry, NavMeshBuildSettings{}));
    Vector3 hit;
    EXPECT_TRUE(mesh.SamplePosition({2, 0, 2}, 0.5f, hit, 1u << engine::kNavAreaWalkable));
    EXPECT_FALSE(mesh.SamplePosition({12, 0, 2}, 0.5f, hit, 1u << engine::kNavAreaWalkable));
    EXPECT_TRUE(mesh.SamplePosition({12, 0, 2}, 0.5f, hit, 1u << 3));
    EXPECT_TRUE(mesh.SamplePosition({12, 0, 2}, 0.5f, hit, engine::kNavAllAreas));
    EXPECT_FALSE(mesh.SamplePosition({2, 0, 2}, 0.5f, hit, 0));
}

TEST(NavMeshGeometryWinding, PolygonsFaceUpWhicheverWayTheyAreGiven) {
    for (bool isClockwise : {true, false}) {
        // Both orders describe the same square. AddConvexPolygon has to turn the wrong one round,
        // or one of the two builds would have no upward face.
        std::vector<Vector3> square{{0, 0, 0}, {0, 0, 4}, {4, 0, 4}, {4, 0, 0}};
        if (!isClockwise) std::reverse(square.begin(), square.end());
        NavMeshGeometry geometry;
        ASSERT_TRUE(geometry.AddConvexPolygon(square));
        NavMesh mesh;
        ASSERT_TRUE(mesh.Build(geometry, NavMeshBuildSettings{}));
        EXPECT_TRUE(mesh.IsOnMesh({2, 0, 2})) << (isClockwise ? "clockwise" : "counter-clockwise");
    }
    // A raw triangle given face down is a ceiling: nothing to walk on.
    NavMeshGeometry ceiling;
    // The cross product of the two edges, (4, 0, 0) x (0, 0, 4), is (0, -16, 0), so this face
    // points down. Unlike polygons, raw triangles keep the winding they are given.
    ceiling.AddTriangle({0, 0, 0}, {4, 0, 0}, {0, 0, 4});
    NavMesh mesh;
    engine::Log::ClearCapture();
    EXPECT_FALSE(mesh.Build(ceiling, NavMeshBuildSettings{}));
    EXPECT_TRUE(engine::Log::Contains("no walkable surface", engine::LogLevel::Error));
}

// The refused inputs are an index of 3 where three vertices allow 0 to 2, an index count that is
// not a multiple of three, a polygon of two points, and a volume whose lower height 1.0 is above
// its upper height 0.0. One error line is expected for each, and none may leave partial data
// behind.
TEST(NavMeshGeometryInput, BadMeshesAreRefusedWithAnErrorLine) {
    NavMeshGeometry geometry;
    engine::Log::ClearCapture();
    EXPECT_FALSE(geometry.AddMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 3}));
    EXPECT_FALSE(geometry.AddMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1}));
    EXPECT_FALSE(geometry.AddConvexPolygon({{0, 0, 0}, {1, 0, 0}}));
    EXPECT_FALSE(geometry.AddConvexVolume({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, 1.0f, 0.0f));
    EXPECT_TRUE(geometry.IsEmpty());
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 4u);
    EXPECT_TRUE(geometry.AddMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2}));
    EXPECT_EQ(geometry.TriangleCount(), 1);
}

TEST(NavMeshGeometryVolumes, ANotWalkableVolumeCutsAHole) {
    NavMeshGeometry geometry = navtest::MakeWorld();
    // The height range from -1 to 1 encloses the floor at y 0; the volume marks the surface inside
    // it. The point at 3.5 is still within A's margin and well clear of the hole.
    geometry.AddConvexVolume({{1.5f, 0, 1.5f}, {1.5f, 0, 2.5f}, {2.5f, 0, 2.5f}, {2.5f, 0, 1.5f}},
                             -1.0f, 1.0f);
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(geometry, NavMeshBuildSettings{}));
    EXPECT_FALSE(mesh.IsOnMesh({2, 0, 2}));
    EXPECT_TRUE(mesh.IsOnMesh({3.5f, 0, 3.5f}));
}

TEST_F(NavMeshTest, RandomPointsLieOnTheMeshAndRepeatForTheSameSeed) {
    auto draw = [&](uint32_t seed) {
        // A new source is made on each call, so two draws with one seed start from the same state
        // and must give exactly equal points.
        engine::NavRandom random = navtest::SeededRandom(seed);
        std::vector<Vector3> points;
        for (int i = 0; i < 300; ++i) {
            Vector3 p;
            EXPECT_TRUE(mesh.RandomPoint(random, p, kWalkable));
            points.push_back(p);
        }
        return points;
    };
    const std::vector<Vector3> first = draw(7);
    int onIsland = 0;
    for (const Vector3& p : first) {
        EXPECT_TRUE(mesh.IsOnMesh(p, 0.2f)) << p.x << "," << p.y << "," << p.z;
        if (p.x > 19.0f) ++onIsland;
    }
    // The island holds about 28% of the walkable area; points spread by area.
    EXPECT_GT(onIsland, 300 * 15 / 100);
    EXPECT_LT(onIsland, 300 * 42 / 100);
    EXPECT_EQ(first, draw(7));
    EXPECT_NE(first, draw(8));
}

TEST_F(NavMeshTest, RandomPointsInACircleStayInsideIt) {
    engine::NavRandom random = navtest::SeededRandom(3);
    const Vector3 center{6, 0, 2};  // on the bridge: much of the circle is gap
    for (int i = 0; i < 100; ++i) {
        Vector3 p;
        ASSERT_TRUE(mesh.RandomPointInCircle(center, 2.5f, random, p, kWalkable));
        // Height is dropped because the circle is flat and the mesh surface may lie slightly off y
        // 0; the small extra allows for float rounding.
        EXPECT_LE(glm::distance(Vector3(p.x, 0, p.z), center), 2.5f + 1e-4f);
        EXPECT_TRUE(mesh.IsOnMesh(p, 0.2f));
    }
    Vector3 p;
    EXPECT_FALSE(
        mesh.RandomPointInCircle({16, 0, 2}, 1.0f, random, p, kWalkable));  // only gap around
}

TEST_F(NavMeshTest, RandomPointWithoutASourceIsRefused) {
    Vector3 p;
    EXPECT_FALSE(mesh.RandomPoint(engine::NavRandom{}, p, kWalkable));
    EXPECT_TRUE(engine::Log::Contains("random source", engine::LogLevel::Error));
    // A source that strays out of [0, 1) still gives points on the mesh.
    EXPECT_TRUE(mesh.RandomPoint([] { return 1.0f; }, p, kWalkable));
    EXPECT_TRUE(mesh.IsOnMesh(p));
}

TEST_F(NavMeshTest, RaycastStopsAtTheMeshEdge) {
    const engine::NavRaycastHit clear = mesh.Raycast({1, 0, 2}, {3, 0, 2}, kWalkable);
    EXPECT_FALSE(clear.isHit);
    EXPECT_LT(glm::distance(clear.position, Vector3(3, 0, 2)), 0.1f);

    // The ray leaves A to the north. The edge is near z 3.6, which is 1.6 m from the start, and
    // the normal points back at the ray, along -z.
    const engine::NavRaycastHit blocked = mesh.Raycast({2, 0, 2}, {2, 0, 10}, kWalkable);
    EXPECT_TRUE(blocked.isHit);
    EXPECT_NEAR(blocked.position.z, 3.6f, 0.15f);
    EXPECT_NEAR(blocked.normal.z, -1.0f, 0.05f);
    EXPECT_NEAR(blocked.distance, 1.6f, 0.15f);

    // A start that is off the mesh is reported as a hit, so callers cannot mistake it for a clear
    // line.
    EXPECT_TRUE(mesh.Raycast({50, 0, 50}, {2, 0, 2}, kWalkable).isHit);
}

// The box spans z 0.5 to 3.5 and so covers the full width of the bridge. Disabling keeps the
// obstacle and its id for later use, while removal ends the id: a second removal fails and logs an
// error.
TEST_F(NavMeshTest, BoxObstacleClosesTheBridgeAndRemovingItReopensIt) {
    const engine::NavObstacleId id = mesh.AddBoxObstacle({5.5f, -0.5f, 0.5f}, {6.5f, 2, 3.5f});
    ASSERT_NE(id, 0u);
    EXPECT_FALSE(mesh.IsUpToDate());
    navtest::Settle(mesh);
    EXPECT_EQ(mesh.FindPath({1, 0, 2}, {11, 0, 2}, kWalkable).status, NavPathStatus::Partial);

    ASSERT_TRUE(mesh.SetObstacleEnabled(id, false));
    navtest::Settle(mesh);
    EXPECT_EQ(mesh.FindPath({1, 0, 2}, {11, 0, 2}, kWalkable).status, NavPathStatus::Complete);
    ASSERT_TRUE(mesh.SetObstacleEnabled(id, true));
    navtest::Settle(mesh);
    EXPECT_EQ(mesh.FindPath({1, 0, 2}, {11, 0, 2}, kWalkable).status, NavPathStatus::Partial);

    ASSERT_TRUE(mesh.RemoveObstacle(id));
    navtest::Settle(mesh);
    EXPECT_EQ(mesh.FindPath({1, 0, 2}, {11, 0, 2}, kWalkable).status, NavPathStatus::Complete);
    EXPECT_FALSE(mesh.RemoveObstacle(id));
    EXPECT_TRUE(engine::Log::Contains("no obstacle", engine::LogLevel::Error));
}

// The cut reaches 0.5 + 0.4 = 0.9 m from the centre, to about x 2.9. The direct way is 2.8 m long
// and goes through the middle, so the path has to be clearly longer.
TEST_F(NavMeshTest, CylinderObstacleKeepsTheAgentRadiusClearAndPathsGoAround) {
    ASSERT_NE(mesh.AddCylinderObstacle({2, 0, 2}, 0.5f, 1.0f), 0u);
    navtest::Settle(mesh);
    EXPECT_FALSE(mesh.IsOnMesh({2, 0, 2}));
    EXPECT_FALSE(mesh.IsOnMesh({2.8f, 0, 2}, 0.1f));  // within radius + agent radius
    EXPECT_TRUE(mesh.IsOnMesh({3.2f, 0, 2}, 0.1f));
    const NavPath path = mesh.FindPath({0.6f, 0, 2}, {3.4f, 0, 2}, kWalkable);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_GT(path.Length(), 2.8f + 0.3f);
    ExpectPathOnMesh(path);
}

TEST_F(NavMeshTest, OrientedBoxTurnsTheEngineWay) {
    // Long along x before turning; a positive yaw turns +x toward -z.
    ASSERT_NE(mesh.AddOrientedBoxObstacle({2, 0.5f, 2}, {1.5f, 1.0f, 0.1f}, 45.0f), 0u);
    navtest::Settle(mesh);
    // This is the sine and cosine of 45 degrees, so the four points lie 1 m from the box's centre,
    // two along its turned long side and two across it. A turn the other way would swap the two
    // pairs.
    const float d = 0.7071f;
    EXPECT_FALSE(mesh.IsOnMesh({2 + d, 0, 2 - d}, 0.1f));
    EXPECT_FALSE(mesh.IsOnMesh({2 - d, 0, 2 + d}, 0.1f));
    EXPECT_TRUE(mesh.IsOnMesh({2 + d, 0, 2 + d}, 0.1f));
    EXPECT_TRUE(mesh.IsOnMesh({2 - d, 0, 2 - d}, 0.1f));
}

// A zero radius, a minimum corner beyond the maximum in x, and a negative height are each answered
// with id 0, which no accepted obstacle gets.
TEST_F(NavMeshTest, BadObstaclesAreRefused) {
    EXPECT_EQ(mesh.AddCylinderObstacle({2, 0, 2}, 0.0f, 1.0f), 0u);
    EXPECT_EQ(mesh.AddBoxObstacle({2, 0, 2}, {1, 1, 3}), 0u);
    EXPECT_EQ(mesh.AddOrientedBoxObstacle({2, 0, 2}, {1, -1, 1}, 0.0f), 0u);
    EXPECT_EQ(mesh.ObstacleCount(), 0);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 3u);
}

TEST_F(NavMeshTest, ManyObstaclesAtOnceAllReachTheMesh) {
    // More than the tile cache takes per update: the rest wait their turn.
    std::vector<engine::NavObstacleId> ids;
    // Ten rows of 15 alternate between z 0.5 and 3.5, with x from 0.5 to 11, so the same 30 spots
    // are used five times over.
    for (int i = 0; i < 150; ++i) {
        const float x = 0.5f + static_cast<float>(i % 15) * 0.75f;
        const float z = (i / 15) % 2 == 0 ? 0.5f : 3.5f;
        ids.push_back(mesh.AddCylinderObstacle({x, 0, z}, 0.05f, 1.0f));
    }
    ids.push_back(mesh.AddCylinderObstacle({2, 0, 2}, 0.3f, 1.0f));
    navtest::Settle(mesh);
    // Settle gives up after 100 updates, so this shows that the queue really ran empty. The
    // cylinder at (2, 2) was added last and is the one the next check looks for.
    EXPECT_TRUE(mesh.IsUpToDate());
    EXPECT_FALSE(mesh.IsOnMesh({2, 0, 2}));
    for (engine::NavObstacleId id : ids) ASSERT_TRUE(mesh.RemoveObstacle(id));
    navtest::Settle(mesh);
    EXPECT_TRUE(mesh.IsOnMesh({2, 0, 2}));
}

TEST_F(NavMeshTest, RebuildConnectsTheIslandAndKeepsObstacles) {
    const uint32_t generation = mesh.Generation();
    EXPECT_EQ(mesh.FindPath({1, 0, 2}, {22, 0, 2}, kWalkable).status, NavPathStatus::Partial);
    const engine::NavObstacleId id = mesh.AddCylinderObstacle({2, 0, 2}, 0.5f, 1.0f);
    navtest::Settle(mesh);

    // Rebuild takes new geometry and no settings. The obstacle is part of the new mesh at once,
    // without another Settle.
    ASSERT_TRUE(mesh.Rebuild(navtest::MakeWorld(true)));
    EXPECT_EQ(mesh.Generation(), generation + 1);
    // Starts at z 1 instead of 2, to stay clear of the cut around the cylinder at (2, 2).
    const NavPath path = mesh.FindPath({1, 0, 1}, {22, 0, 2}, kWalkable);
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    ExpectPathOnMesh(path);
    EXPECT_TRUE(mesh.IsObstacleEnabled(id));
    EXPECT_FALSE(mesh.IsOnMesh({2, 0, 2}));
}

// Three failures, from empty geometry and from two bad settings given with good geometry, must
// each log one error and leave both the generation and the old mesh in place.
TEST_F(NavMeshTest, FailedBuildKeepsThePreviousMesh) {
    const uint32_t generation = mesh.Generation();
    EXPECT_FALSE(mesh.Rebuild(NavMeshGeometry{}));
    NavMeshBuildSettings bad;
    bad.cellSize = 0.0f;
    EXPECT_FALSE(mesh.Build(navtest::MakeWorld(true), bad));
    bad = NavMeshBuildSettings{};
    bad.tileSize = 250;
    EXPECT_FALSE(mesh.Build(navtest::MakeWorld(true), bad));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 3u);
    EXPECT_EQ(mesh.Generation(), generation);
    EXPECT_EQ(mesh.FindPath({1, 0, 2}, {11, 0, 2}, kWalkable).status, NavPathStatus::Complete);
}

// An obstacle may be added before there is a mesh. It gets a normal id, and the later Build cuts
// it in without any updates.
TEST(NavMeshUnbuilt, QueriesAnswerNothingAndObstaclesWaitForTheBuild) {
    NavMesh mesh;
    Vector3 p;
    EXPECT_FALSE(mesh.IsBuilt());
    EXPECT_EQ(mesh.FindPath({1, 0, 2}, {2, 0, 2}, kWalkable).status, NavPathStatus::Invalid);
    EXPECT_FALSE(mesh.SamplePosition({1, 0, 2}, 1.0f, p, kWalkable));
    EXPECT_FALSE(mesh.RandomPoint(navtest::SeededRandom(1), p, kWalkable));
    const engine::NavObstacleId id = mesh.AddCylinderObstacle({2, 0, 2}, 0.5f, 1.0f);
    EXPECT_NE(id, 0u);
    ASSERT_TRUE(mesh.Build(navtest::MakeWorld(), NavMeshBuildSettings{}));
    EXPECT_FALSE(mesh.IsOnMesh({2, 0, 2}));
    EXPECT_TRUE(mesh.IsOnMesh({3.5f, 0, 3.5f}));
}

}  // namespace

namespace {

TEST(NavMeshTileRebuild, MatchesAFullBuildOfTheChangedWorld) {
    engine::Log::ClearCapture();
    NavMesh rebuilt, full;
    ASSERT_TRUE(rebuilt.Build(navtest::MakeWorld(false), NavMeshBuildSettings{}));
    ASSERT_TRUE(full.Build(navtest::MakeWorld(true), NavMeshBuildSettings{}));
    const Vector3 from{1, 0, 2}, to{22, 0, 2};
    ASSERT_NE(rebuilt.FindPath(from, to, kWalkable).status, NavPathStatus::Complete);

    // The connector runs from x 12 to about 22.
    const int tiles = rebuilt.RebuildTiles(navtest::MakeWorld(true), {12, -1, 0}, {22, 1, 4});
    EXPECT_GT(tiles, 0);
    const NavPath path = rebuilt.FindPath(from, to, kWalkable);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_NEAR(path.Length(), full.FindPath(from, to, kWalkable).Length(), 1e-3f);
    // The generation counts full builds, so it stays at 1 after a tile rebuild.
    EXPECT_EQ(rebuilt.Generation(), 1u);
}

// The return value separates failure from having nothing to do: -1 without a mesh, 0 when the box
// touches no tile, and otherwise the number of tiles. Equal tile references show that no tile was
// replaced.
TEST(NavMeshTileRebuild, RefusesWithoutAMeshAndIgnoresABoxOutsideIt) {
    engine::Log::ClearCapture();
    NavMesh mesh;
    EXPECT_EQ(mesh.RebuildTiles(navtest::MakeWorld(), {0, 0, 0}, {1, 1, 1}), -1);
    EXPECT_TRUE(engine::Log::Contains("no mesh to rebuild tiles of", engine::LogLevel::Error));
    ASSERT_TRUE(mesh.Build(navtest::MakeWorld(), NavMeshBuildSettings{}));
    const auto before = mesh.TileRefsAt({2, 0, 2});
    EXPECT_EQ(mesh.RebuildTiles(navtest::MakeWorld(), {100, 0, 100}, {101, 1, 101}), 0);
    EXPECT_FALSE(mesh.Covers({100, 0, 100}, {101, 1, 101}));
    EXPECT_TRUE(mesh.Covers({1, 0, 1}, {3, 0, 3}));
    EXPECT_EQ(mesh.TileRefsAt({2, 0, 2}), before);
}

TEST(NavMeshTileRebuild, TilesThatDoNotFitLeaveTheMeshAsItWas) {
    engine::Log::ClearCapture();
    // One tile with one layer: room for two layers in all.
    NavMeshGeometry floor;
    floor.AddBoxTop({0, -1, 0}, {4, 0, 4});
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(floor, NavMeshBuildSettings{}));
    // Starts as a copy of the floor, so three more tops make four layers in a mesh with room for
    // two. The rebuild must refuse before it gives up the old tile: the ground floor stays and no
    // upper floor appears.
    NavMeshGeometry storeys = floor;
    for (float y : {2.5f, 5.0f, 7.5f}) storeys.AddBoxTop({0, y - 0.2f, 0}, {4, y, 4});

    EXPECT_EQ(mesh.RebuildTiles(storeys, {1, 0, 1}, {2, 8, 2}), -1);
    EXPECT_TRUE(engine::Log::Contains("the mesh has room for", engine::LogLevel::Error));
    EXPECT_TRUE(mesh.IsOnMesh({2, 0, 2}, 0.2f));
    EXPECT_FALSE(mesh.IsOnMesh({2, 5, 2}, 0.2f));
}

}  // namespace
