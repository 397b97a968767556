/*
 * Checks a crowd of walking agents on a navigation mesh by stepping both by hand, with no scene
 * objects or engine loop in between. The fixture builds a small test world, then each test adds
 * agents, gives them destinations, advances time in fixed steps and reads back position, velocity
 * and path state. The crowd is tied to its mesh from construction, so building or rebuilding the
 * mesh reaches the agents without a call on the crowd. Tests that need another floor, or a mesh
 * that is not built yet, create their own pair of mesh and crowd.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/world/navigation/NavCrowd.h"
#include "tests/navigation/NavTestWorld.h"

namespace {

using engine::NavAgentId;
using engine::NavAgentParams;
using engine::NavCrowd;
using engine::NavMesh;
using engine::NavMeshBuildSettings;
using engine::NavPathStatus;
using engine::Vector3;

// Masks hold one bit per area, so the area number is shifted into its bit before FindPath or
// RandomPoint can use it.
constexpr uint16_t kWalkable = 1u << engine::kNavAreaWalkable;

constexpr float kStep = 0.02f;

// The crowd is constructed on the mesh while that is still unbuilt; SetUp builds it afterwards.
// The mesh has to be declared first, so that it exists before the crowd and is destroyed after it.
class NavCrowdTest : public ::testing::Test {
protected:
    // Clearing the log first lets a test count exactly its own error lines. A failed build is
    // fatal here, so the test body does not run without a mesh.
    void SetUp() override {
        engine::Log::ClearCapture();
        ASSERT_TRUE(mesh.Build(navtest::MakeWorld(), NavMeshBuildSettings{}));
    }

    // Rounds instead of truncating, because a quotient such as 0.3 / 0.02 may fall just below 15
    // in floats and would lose a step. Run(1.0f) makes 50 steps and Run(kStep) exactly one. The
    // mesh is updated before the crowd, so agents move on the mesh state of the same step.
    void Run(float seconds) {
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) {
            mesh.Update(kStep);
            crowd.Update(kStep);
        }
    }

    NavMesh mesh;
    NavCrowd crowd{mesh};
};

TEST_F(NavCrowdTest, AgentCrossesTheBridgeAndHaltsWithinItsStoppingDistance) {
    // Both rounds share one crowd, so the agent is removed at the end of each; otherwise the
    // second would find the first standing near its target.
    for (float stoppingDistance : {0.0f, 1.5f}) {
        NavAgentParams params;
        params.stoppingDistance = stoppingDistance;
        const NavAgentId id = crowd.AddAgent({1, 0, 2}, params);
        ASSERT_TRUE(crowd.IsOnNavMesh(id));
        const Vector3 target{11, 0, 2.5f};
        ASSERT_TRUE(crowd.SetDestination(id, target));
        float worstBridgeOffset = 0.0f;
        for (int i = 0; i < 300; ++i) {  // 6 s; the walk takes about 3 s
            // Advancing one step per pass samples the sideways offset at every step, so a short
            // excursion off the bridge is not missed.
            Run(kStep);
            const Vector3 p = crowd.Position(id);
            // Only the stretch between x 4.5 and 7.5 is judged, against the line z = 2. At z 2.7
            // the offset would be 0.7 and break the 0.6 limit below.
            if (p.x > 4.5f && p.x < 7.5f) {
                worstBridgeOffset = std::max(worstBridgeOffset, std::fabs(p.z - 2.0f));
            }
        }
        const float left = glm::distance(crowd.Position(id), target);
        EXPECT_LE(left, stoppingDistance + 0.1f) << "stopping distance " << stoppingDistance;
        // For a stopping distance of 1.5 the agent must end 1.2 to 1.6 from the target. For 0 this
        // lower bound is -0.3, which every distance meets, so only the upper one counts.
        EXPECT_GE(left, stoppingDistance - 0.3f) << "went on past its stopping distance";
        EXPECT_LE(crowd.RemainingDistance(id), stoppingDistance + 0.05f);
        EXPECT_LT(glm::length(crowd.Velocity(id)), 1e-3f);
        EXPECT_TRUE(crowd.HasPath(id));
        EXPECT_EQ(crowd.PathStatus(id), NavPathStatus::Complete);
        EXPECT_LE(worstBridgeOffset, 0.6f) << "left the bridge";
        ASSERT_TRUE(crowd.RemoveAgent(id));
    }
}

TEST_F(NavCrowdTest, StopHaltsAtOnceAndResumeWalksOn) {
    const NavAgentId id = crowd.AddAgent({1, 0, 2}, NavAgentParams{});
    ASSERT_TRUE(crowd.SetDestination(id, {11, 0, 2}));
    Run(1.0f);
    const float remaining = crowd.RemainingDistance(id);
    // Enough of the 10 m walk must be left, or standing still could simply mean that the agent had
    // arrived.
    ASSERT_GT(remaining, 3.0f);
    ASSERT_TRUE(crowd.Stop(id));
    EXPECT_TRUE(crowd.IsStopped(id));
    // Read with no update since Stop, so the velocity has to be zeroed by the call itself and not
    // by braking over later steps.
    EXPECT_LT(glm::length(crowd.Velocity(id)), 1e-4f);
    const Vector3 stoppedAt = crowd.Position(id);
    Run(1.0f);
    EXPECT_LT(glm::distance(crowd.Position(id), stoppedAt), 1e-3f);
    EXPECT_TRUE(crowd.HasPath(id));
    EXPECT_NEAR(crowd.RemainingDistance(id), remaining, 0.05f);

    // A new destination while stopped is planned but not walked.
    ASSERT_TRUE(crowd.SetDestination(id, {11, 0, 3}));
    Run(0.5f);
    EXPECT_LT(glm::distance(crowd.Position(id), stoppedAt), 1e-3f);

    ASSERT_TRUE(crowd.Resume(id));
    EXPECT_FALSE(crowd.IsStopped(id));
    Run(5.0f);
    EXPECT_LT(glm::distance(crowd.Position(id), Vector3(11, 0, 3)), 0.15f);
}

TEST_F(NavCrowdTest, UnreachableDestinationGivesAPartialPathToTheNearSide) {
    const NavAgentId id = crowd.AddAgent({1, 0, 2}, NavAgentParams{});
    // The ground at x 22 is not connected in this world. The order is accepted all the same, and
    // the agent walks to the reachable edge, between x 11 and 12, and rests there.
    ASSERT_TRUE(crowd.SetDestination(id, {22, 0, 2}));
    Run(6.0f);
    EXPECT_EQ(crowd.PathStatus(id), NavPathStatus::Partial);
    const Vector3 p = crowd.Position(id);
    EXPECT_GT(p.x, 11.0f);
    EXPECT_LT(p.x, 12.0f);
    EXPECT_LT(glm::length(crowd.Velocity(id)), 1e-3f);
}

TEST_F(NavCrowdTest, PathIsPendingUntilPlannedThenMeasuresTheWayAhead) {
    const NavAgentId id = crowd.AddAgent({1, 0, 0.6f}, NavAgentParams{});
    EXPECT_FALSE(crowd.HasPath(id));
    EXPECT_EQ(crowd.RemainingDistance(id), 0.0f);
    EXPECT_EQ(crowd.PathStatus(id), NavPathStatus::Invalid);
    ASSERT_TRUE(crowd.SetDestination(id, {11, 0, 3.4f}));
    // SetDestination only files the request: until the next Update the path is pending and the
    // remaining distance infinite, so a caller comparing it with a stopping distance does not take
    // the agent for arrived.
    EXPECT_TRUE(crowd.PathPending(id));
    EXPECT_TRUE(std::isinf(crowd.RemainingDistance(id)));
    crowd.Update(kStep);
    EXPECT_FALSE(crowd.PathPending(id));
    EXPECT_TRUE(crowd.HasPath(id));
    // Measured from where the agent stands after the planning step, not from its start, since that
    // step may already have moved it.
    const float expected = mesh.FindPath(crowd.Position(id), {11, 0, 3.4f}, kWalkable).Length();
    EXPECT_NEAR(crowd.RemainingDistance(id), expected, 0.3f);
    ASSERT_TRUE(crowd.ResetPath(id));
    EXPECT_FALSE(crowd.HasPath(id));
    const Vector3 at = crowd.Position(id);
    Run(0.5f);
    EXPECT_LT(glm::distance(crowd.Position(id), at), 0.05f);
}

TEST_F(NavCrowdTest, DestinationsAndWarpsFarFromTheMeshAreRefused) {
    const NavAgentId id = crowd.AddAgent({1, 0, 2}, NavAgentParams{});
    ASSERT_TRUE(crowd.SetDestination(id, {3, 0, 2}));
    // A refused destination must leave the earlier one in force, and a refused warp must leave the
    // agent on the mesh.
    EXPECT_FALSE(crowd.SetDestination(id, {16, 0, 2}));
    EXPECT_LT(glm::distance(crowd.Destination(id), Vector3(3, 0, 2)), 0.1f);
    EXPECT_FALSE(crowd.Warp(id, {16, 0, 2}));
    EXPECT_TRUE(crowd.IsOnNavMesh(id));

    // An agent too far from the mesh still gets a valid id and keeps its position. It takes no
    // destination until a warp puts it on the mesh.
    const NavAgentId lost = crowd.AddAgent({50, 0, 50}, NavAgentParams{});
    ASSERT_NE(lost, 0u);
    EXPECT_FALSE(crowd.IsOnNavMesh(lost));
    EXPECT_FALSE(crowd.SetDestination(lost, {2, 0, 2}));
    EXPECT_EQ(crowd.Position(lost), Vector3(50, 0, 50));
    ASSERT_TRUE(crowd.Warp(lost, {10, 0, 2}));
    EXPECT_TRUE(crowd.IsOnNavMesh(lost));
    EXPECT_LT(glm::distance(crowd.Position(lost), Vector3(10, 0, 2)), 0.1f);
}

// Removing agents from the middle, the front and the back keeps every other
// agent's state under its own id; the last one gone and a new one added, the
// crowd walks again.
TEST_F(NavCrowdTest, RemovalsKeepTheOtherAgentsUnderTheirIds) {
    const std::vector<Vector3> starts = {{1, 0, 1}, {1, 0, 2}, {1, 0, 3}, {2, 0, 2}, {3, 0, 2}};
    std::vector<NavAgentId> ids;
    for (size_t i = 0; i < starts.size(); ++i) {
        NavAgentParams params;
        // The speed marks each agent: indices 0 to 4 get 1 to 5. After the removals index 1 must
        // still report 2 and index 3 must report 4, which shows any mix-up of stored state.
        params.speed = 1.0f + static_cast<float>(i);
        ids.push_back(crowd.AddAgent(starts[i], params));
    }
    // Indices are removed in the order middle, front, back, which leaves 1 and 3.
    for (size_t gone : {2u, 0u, 4u}) ASSERT_TRUE(crowd.RemoveAgent(ids[gone]));
    EXPECT_EQ(crowd.AgentCount(), 2);
    for (size_t i = 0; i < ids.size(); ++i) {
        const bool isKept = i == 1 || i == 3;
        EXPECT_EQ(crowd.Contains(ids[i]), isKept) << i;
        if (!isKept) continue;
        EXPECT_FLOAT_EQ(crowd.Params(ids[i]).speed, 1.0f + static_cast<float>(i));
        EXPECT_NEAR(glm::distance(crowd.Position(ids[i]), starts[i]), 0.0f, 0.3f);
    }
    EXPECT_FALSE(crowd.RemoveAgent(ids[2])) << "gone already";
    ASSERT_TRUE(crowd.RemoveAgent(ids[1]));
    ASSERT_TRUE(crowd.RemoveAgent(ids[3]));
    Run(0.1f);  // an empty crowd
    const NavAgentId next = crowd.AddAgent({1, 0, 2}, NavAgentParams{});
    EXPECT_GT(next, ids.back()) << "ids are never given twice";
    ASSERT_TRUE(crowd.SetDestination(next, {3, 0, 2}));
    Run(2.0f);
    EXPECT_LT(glm::distance(crowd.Position(next), Vector3(3, 0, 2)), 0.3f);
}

TEST_F(NavCrowdTest, UnknownAgentsAreRefusedWithAnErrorLine) {
    EXPECT_FALSE(crowd.SetDestination(42, {2, 0, 2}));
    EXPECT_FALSE(crowd.Stop(42));
    EXPECT_FALSE(crowd.RemoveAgent(42));
    // Each of the three refused calls logs exactly one error.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(engine::Log::Contains("no agent 42", engine::LogLevel::Error));
}

// Motion is Position and Velocity in one lookup: the same answers for a
// walking agent, one off the mesh and an unknown id.
TEST_F(NavCrowdTest, MotionReadsWhatPositionAndVelocityRead) {
    const NavAgentId walker = crowd.AddAgent({1, 0, 2}, NavAgentParams{});
    ASSERT_TRUE(crowd.SetDestination(walker, {3, 0, 2}));
    const NavAgentId lost = crowd.AddAgent({50, 0, 50}, NavAgentParams{});
    Run(0.3f);
    ASSERT_GT(glm::length(crowd.Velocity(walker)), 0.1f) << "under way";
    for (NavAgentId id : {walker, lost}) {
        // Filled with 9 so that an output Motion fails to write cannot pass for a real zero.
        Vector3 position(9), velocity(9);
        ASSERT_TRUE(crowd.Motion(id, position, velocity));
        EXPECT_EQ(position, crowd.Position(id));
        EXPECT_EQ(velocity, crowd.Velocity(id));
    }
    engine::Log::ClearCapture();
    Vector3 position(9), velocity(9);
    EXPECT_FALSE(crowd.Motion(42, position, velocity));
    // For an unknown id the outputs are set to zero, not left at the caller's 9.
    EXPECT_EQ(position, Vector3(0));
    EXPECT_EQ(velocity, Vector3(0));
    EXPECT_TRUE(engine::Log::Contains("Motion: no agent 42", engine::LogLevel::Error));
}

// Adding an agent repairs bad values: the radius falls back to the default and priority 150
// becomes 99. The setters differ: a priority of -5 is clamped to 0, while a negative speed is
// refused and the old one stays.
TEST_F(NavCrowdTest, BadParametersFallBackAndPrioritiesAreClamped) {
    NavAgentParams params;
    params.radius = -1.0f;
    params.avoidancePriority = 150;
    const NavAgentId id = crowd.AddAgent({2, 0, 2}, params);
    EXPECT_TRUE(engine::Log::Contains("agent needs", engine::LogLevel::Error));
    EXPECT_EQ(crowd.Params(id).radius, NavAgentParams{}.radius);
    EXPECT_EQ(crowd.Params(id).avoidancePriority, 99);
    ASSERT_TRUE(crowd.SetAvoidancePriority(id, -5));
    EXPECT_EQ(crowd.Params(id).avoidancePriority, 0);
    EXPECT_FALSE(crowd.SetSpeed(id, -1.0f));
    EXPECT_EQ(crowd.Params(id).speed, NavAgentParams{}.speed);
}

TEST_F(NavCrowdTest, SetSpeedChangesHowFastTheAgentWalks) {
    // The two walk parallel lanes 1.6 m apart. Each has 2.4 m to go, so the slow one cannot arrive
    // within the second and its way reflects its speed: at most 1.0 m, less what it loses in
    // getting going.
    const NavAgentId slow = crowd.AddAgent({0.8f, 0, 1.2f}, NavAgentParams{});
    const NavAgentId fast = crowd.AddAgent({0.8f, 0, 2.8f}, NavAgentParams{});
    ASSERT_TRUE(crowd.SetSpeed(slow, 1.0f));
    EXPECT_EQ(crowd.Params(slow).speed, 1.0f);
    ASSERT_TRUE(crowd.SetDestination(slow, {3.2f, 0, 1.2f}));
    ASSERT_TRUE(crowd.SetDestination(fast, {3.2f, 0, 2.8f}));
    Run(1.0f);
    const float slowWay = crowd.Position(slow).x - 0.8f;
    EXPECT_GT(slowWay, 0.8f);
    EXPECT_LE(slowWay, 1.0f);
    EXPECT_GT(crowd.Position(fast).x - 0.8f, 2.0f);
}

TEST_F(NavCrowdTest, RebuildKeepsAgentsWhereTheyStoodAndOpensNewGround) {
    const NavAgentId walker = crowd.AddAgent({1, 0, 2}, NavAgentParams{});
    const NavAgentId idle = crowd.AddAgent({10, 0, 1}, NavAgentParams{});
    ASSERT_TRUE(crowd.SetDestination(walker, {22, 0, 2}));
    Run(1.0f);
    EXPECT_EQ(crowd.PathStatus(walker), NavPathStatus::Partial);
    const Vector3 walkerAt = crowd.Position(walker);
    const Vector3 idleAt = crowd.Position(idle);

    // Positions are compared before any further step, so a shift could only come from the rebuild
    // itself. The new world joins the ground at x 22 to the rest.
    ASSERT_TRUE(mesh.Rebuild(navtest::MakeWorld(true)));
    EXPECT_EQ(crowd.AgentCount(), 2);
    EXPECT_TRUE(crowd.IsOnNavMesh(walker));
    EXPECT_TRUE(crowd.IsOnNavMesh(idle));
    EXPECT_LT(glm::distance(crowd.Position(walker), walkerAt), 0.1f);
    EXPECT_LT(glm::distance(crowd.Position(idle), idleAt), 0.1f);

    // The walker keeps its destination, which can now be reached.
    Run(10.0f);
    EXPECT_EQ(crowd.PathStatus(walker), NavPathStatus::Complete);
    EXPECT_LT(glm::distance(crowd.Position(walker), Vector3(22, 0, 2)), 0.15f);
    ASSERT_TRUE(crowd.SetDestination(idle, {23, 0, 3}));
    Run(6.0f);
    EXPECT_LT(glm::distance(crowd.Position(idle), Vector3(23, 0, 3)), 0.15f);
}

TEST_F(NavCrowdTest, AgentsAddedBeforeTheMeshExistsArePlacedWhenItIsBuilt) {
    // The fixture's mesh is already built, so this test needs its own. No Update runs after Build:
    // building alone must place the waiting agent.
    NavMesh later;
    NavCrowd waiting(later);
    const NavAgentId id = waiting.AddAgent({2, 0, 2}, NavAgentParams{});
    EXPECT_FALSE(waiting.IsOnNavMesh(id));
    ASSERT_TRUE(later.Build(navtest::MakeWorld(), NavMeshBuildSettings{}));
    EXPECT_TRUE(waiting.IsOnNavMesh(id));
    EXPECT_TRUE(waiting.SetDestination(id, {10, 0, 2}));
}

TEST_F(NavCrowdTest, ObstacleOnTheBridgeTurnsTheWalkIntoAPartialOne) {
    const NavAgentId id = crowd.AddAgent({1, 0, 2}, NavAgentParams{});
    ASSERT_TRUE(crowd.SetDestination(id, {11, 0, 2}));
    Run(0.2f);
    // The box spans z 0.5 to 3.5 across the bridge's middle line, leaving no way round. The
    // destination is not given again, so the crowd has to replan by itself.
    ASSERT_NE(mesh.AddBoxObstacle({5.5f, -0.5f, 0.5f}, {6.5f, 2, 3.5f}), 0u);
    Run(4.0f);
    EXPECT_LT(crowd.Position(id).x, 5.5f);
    EXPECT_EQ(crowd.PathStatus(id), NavPathStatus::Partial);
}

// Two agents meet head-on along one line; the important one keeps closer to it.
float WorstSideStep(int walkerPriority, int otherPriority, bool isWalkerReport) {
    engine::NavMeshGeometry geometry;
    geometry.AddBoxTop({0, -1, 0}, {20, 0, 6});
    NavMesh mesh;
    if (!mesh.Build(geometry, NavMeshBuildSettings{})) return -1.0f;
    NavCrowd crowd(mesh);
    NavAgentParams a, b;
    a.avoidancePriority = walkerPriority;
    b.avoidancePriority = otherPriority;
    const NavAgentId walker = crowd.AddAgent({1, 0, 3}, a);
    const NavAgentId other = crowd.AddAgent({19, 0, 3}, b);
    crowd.SetDestination(walker, {19, 0, 3});
    crowd.SetDestination(other, {1, 0, 3});
    float worst[2] = {0.0f, 0.0f};
    for (int i = 0; i < 400; ++i) {
        crowd.Update(kStep);
        worst[0] = std::max(worst[0], std::fabs(crowd.Position(walker).z - 3.0f));
        worst[1] = std::max(worst[1], std::fabs(crowd.Position(other).z - 3.0f));
    }
    return isWalkerReport ? worst[0] : worst[1];
}

TEST(NavCrowdAvoidance, TheMoreImportantAgentSwervesLess) {
    // Priority 0 is the most important and 99 the least.
    const float importantStep = WorstSideStep(0, 99, true);
    const float otherStep = WorstSideStep(0, 99, false);
    EXPECT_GT(otherStep, 0.2f) << "the agents passed through each other";
    EXPECT_LT(importantStep, otherStep);
    // And the other way round.
    EXPECT_GT(WorstSideStep(99, 0, true), WorstSideStep(99, 0, false));
}

TEST(NavCrowdDeterminism, TheSameRunGivesTheSamePositions) {
    // Mesh, crowd and random generator are all created inside the lambda, so nothing carries over
    // from one run to the next. The fixed seed draws the same starts and goals each time.
    auto run = [] {
        NavMesh mesh;
        mesh.Build(navtest::MakeWorld(true), NavMeshBuildSettings{});
        NavCrowd crowd(mesh);
        engine::NavRandom random = navtest::SeededRandom(11);
        std::vector<NavAgentId> ids;
        for (int i = 0; i < 8; ++i) {
            Vector3 start, goal;
            mesh.RandomPoint(random, start, kWalkable);
            mesh.RandomPoint(random, goal, kWalkable);
            ids.push_back(crowd.AddAgent(start, NavAgentParams{}));
            crowd.SetDestination(ids.back(), goal);
        }
        for (int i = 0; i < 200; ++i) crowd.Update(kStep);
        std::vector<Vector3> positions;
        for (NavAgentId id : ids) positions.push_back(crowd.Position(id));
        return positions;
    };
    // Compared exactly, without a tolerance: even a last-digit difference in one position fails.
    EXPECT_EQ(run(), run());
}

}  // namespace
