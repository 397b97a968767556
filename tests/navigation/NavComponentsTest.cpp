// The navigation components on scene objects: a strip of hex tiles five rows
// deep (pointy tops, radius 1, odd rows shifted half a tile), seen from above
// (x right, z forward):
//
//   row 4   o o o o o o o o o o . . . o o o
//   row 3    o o o o o o o o o o . . . o o o
//   row 2   o o o o _ o o o o o . . . o o o     _ : the missing tile
//   row 1    o o o o o o o o o o . . . o o o     . : the bridge, inactive at first
//   row 0   o o o o o o o o o o . . . o o o
//          col 0            col 9       col 13..15: the island
#include <gtest/gtest.h>

#include <cmath>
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
using engine::NavMeshObstacle;
using engine::NavMeshPathStatus;
using engine::NavMeshSourceTag;
using engine::NavMeshSurface;
using engine::NavPathStatus;
using engine::Runtime;
using engine::Vector3;

constexpr auto kGround = engine::NavMeshKind::Ground;
constexpr int kWalkable = Navigation::kWalkableAreas;
constexpr float kRadius = 1.0f;
constexpr float kWidth = 1.7320508f * kRadius;
constexpr float kDt = 0.02f;
constexpr int kRows = 5, kGapRow = 2, kGapCol = 4;
constexpr int kStripCols = 10, kBridgeFirst = 10, kIslandFirst = 13, kIslandEnd = 16;

Vector3 HexCenter(int row, int col) {
    return {kWidth * (static_cast<float>(col) + 0.5f * static_cast<float>(row & 1)), 0.0f,
            1.5f * kRadius * static_cast<float>(row)};
}

float DistanceToSegmentXZ(Vector3 p, Vector3 a, Vector3 b) {
    p.y = a.y = b.y = 0.0f;
    const Vector3 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

class NavComponentsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        level = rt.CreateObject("Level");
        surface = level->AddComponent<NavMeshSurface>();
        surface->collectObjects = engine::NavCollectObjects::Children;
        bridge = rt.CreateObject("Bridge", &level->GetTransform());
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kIslandEnd; ++col) {
                if (row == kGapRow && col == kGapCol) continue;
                const bool isBridge = col >= kBridgeFirst && col < kIslandFirst;
                AddHex(isBridge ? bridge : level, HexCenter(row, col));
            }
        }
        bridge->SetActive(false);
    }

    GameObject* AddHex(GameObject* parent, const Vector3& position, int area = 0) {
        GameObject* hex = rt.CreateObject("Hex", &parent->GetTransform());
        hex->GetTransform().SetPosition(position);
        auto* tag = hex->AddComponent<NavMeshSourceTag>();
        tag->shape = engine::NavSourceShape::HexTop;
        tag->radius = kRadius;
        tag->area = area;
        return hex;
    }

    NavMeshAgent* AddAgent(const Vector3& position, float stoppingDistance = 0.3f) {
        GameObject* object = rt.CreateObject("Walker");
        object->GetTransform().SetPosition(position);
        auto* agent = object->AddComponent<NavMeshAgent>();
        agent->radius = 0.3f;
        agent->speed = 4.0f;
        agent->acceleration = 20.0f;
        agent->stoppingDistance = stoppingDistance;
        return agent;
    }

    // Frames until the agent has arrived; false when it has not after maxFrames.
    bool WalkUntilArrived(NavMeshAgent& agent, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            rt.Frame(kDt);
            if (!agent.PathPending() && agent.HasPath() &&
                agent.RemainingDistance() <= agent.stoppingDistance + 0.05f) {
                return true;
            }
        }
        return false;
    }

    Runtime rt;
    GameObject* level = nullptr;
    GameObject* bridge = nullptr;
    NavMeshSurface* surface = nullptr;
};

TEST_F(NavComponentsTest, PathGoesAroundTheMissingTileAndLogsTheBuild) {
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(engine::Log::Contains("ms", engine::LogLevel::Info));
    ASSERT_TRUE(Navigation::IsBuilt(kGround));

    const Vector3 from = HexCenter(kGapRow, 0), to = HexCenter(kGapRow, kStripCols - 1);
    const engine::NavPath path = Navigation::FindPath(kGround, from, to, kWalkable);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u) << "a straight path would cross the gap";
    // The hole's inner radius plus the agent clearance, less voxel slack.
    const Vector3 gap = HexCenter(kGapRow, kGapCol);
    for (size_t i = 1; i < path.corners.size(); ++i) {
        EXPECT_GT(DistanceToSegmentXZ(gap, path.corners[i - 1], path.corners[i]), 0.95f);
    }
    EXPECT_GT(path.Length(), glm::distance(from, to) + 0.2f);

    engine::NavMeshHit hit;
    EXPECT_FALSE(Navigation::SamplePosition(kGround, gap, hit, 0.5f, kWalkable));
    EXPECT_TRUE(Navigation::SamplePosition(kGround, HexCenter(0, kGapCol) + Vector3(0, 0.5f, 0),
                                           hit, 1.0f, kWalkable));
    EXPECT_TRUE(hit.isHit);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
}

TEST_F(NavComponentsTest, OnlyActiveTagsCount) {
    // The bridge is inactive: the island is cut off.
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_EQ(Navigation::FindPath(kGround, HexCenter(kGapRow, 0),
                                   HexCenter(kGapRow, kIslandFirst + 1), kWalkable)
                  .status,
              NavPathStatus::Partial);
    // A disabled tag on the strip leaves a hole too.
    GameObject* hex = level->GetTransform().GetChild(1)->GetGameObject().GetComponent<NavMeshSourceTag>()
                          ? &level->GetTransform().GetChild(1)->GetGameObject()
                          : nullptr;
    ASSERT_NE(hex, nullptr);
    const Vector3 center = hex->GetTransform().Position();
    hex->GetComponent<NavMeshSourceTag>()->SetEnabled(false);
    ASSERT_TRUE(surface->BuildNavMesh());
    engine::NavMeshHit hit;
    EXPECT_FALSE(Navigation::SamplePosition(kGround, center, hit, 0.3f, kWalkable));
}

TEST_F(NavComponentsTest, AgentWalksToItsDestinationAndFacesWhereItGoes) {
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* agent = AddAgent(HexCenter(kGapRow, 0) + Vector3(0, 0.3f, 0), 0.5f);
    rt.Frame(kDt);
    ASSERT_TRUE(agent->IsOnNavMesh());
    // Placed on the mesh: its object stands on the ground.
    EXPECT_NEAR(agent->GetTransform().Position().y, 0.0f, 0.1f);

    const Vector3 target = HexCenter(kGapRow, kStripCols - 1);
    ASSERT_TRUE(agent->SetDestination(target));
    EXPECT_NEAR(agent->Destination().x, target.x, 0.1f);
    rt.RunFrames(60, kDt);
    EXPECT_GT(agent->Velocity().x, 0.5f);
    EXPECT_GT(glm::dot(agent->GetTransform().Forward(), glm::normalize(agent->Velocity())), 0.9f)
        << "turned toward its walking direction";

    ASSERT_TRUE(WalkUntilArrived(*agent, 400));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    const Vector3 position = agent->GetTransform().Position();
    EXPECT_LE(glm::distance(Vector3(position.x, 0, position.z), Vector3(target.x, 0, target.z)),
              agent->stoppingDistance + 0.2f);
    EXPECT_NEAR(glm::distance(agent->NextPosition(), position), 0.0f, 1e-4f);
    // Arrived agents stand still.
    rt.RunFrames(20, kDt);
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), position), 0.1f);
}

TEST_F(NavComponentsTest, UnreachableIslandGivesPartialPathUntilTheBridgeIsBuilt) {
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* agent = AddAgent(HexCenter(kGapRow, 0));
    rt.Frame(kDt);
    const Vector3 island = HexCenter(kGapRow, kIslandFirst + 1);
    ASSERT_TRUE(agent->SetDestination(island));
    rt.RunFrames(30, kDt);
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathPartial);

    // Half way along the strip the bridge appears and the mesh is rebuilt.
    for (int i = 0; i < 400 && agent->GetTransform().Position().x < HexCenter(0, 3).x; ++i) {
        rt.Frame(kDt);
    }
    const Vector3 before = agent->GetTransform().Position();
    bridge->SetActive(true);
    ASSERT_TRUE(surface->BuildNavMesh());
    rt.Frame(kDt);
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), before), 0.3f)
        << "the rebuild kept the agent where it stood";
    EXPECT_EQ(Navigation::FindPath(kGround, HexCenter(kGapRow, 0), island, kWalkable).status,
              NavPathStatus::Complete);

    // It walks on, now over the bridge to the island itself.
    agent->SetDestination(island);
    ASSERT_TRUE(WalkUntilArrived(*agent, 600));
    EXPECT_EQ(agent->PathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_GT(agent->GetTransform().Position().x, HexCenter(0, kIslandFirst).x - kWidth * 0.5f);
}

TEST_F(NavComponentsTest, SwitchedObstacleBlocksAndReopensThePath) {
    ASSERT_TRUE(surface->BuildNavMesh());
    const Vector3 from = HexCenter(kGapRow, 0), to = HexCenter(kGapRow, kStripCols - 1);
    // A wall across the strip at column 2, turned a little on its object.
    GameObject* wall = rt.CreateObject("Wall");
    wall->GetTransform().SetPosition(HexCenter(kGapRow, 2) + Vector3(0, 0.5f, 0));
    wall->GetTransform().SetEulerAngles({0, 10.0f, 0});
    auto* obstacle = wall->AddComponent<NavMeshObstacle>();
    obstacle->SetEnabled(false);
    obstacle->size = {0.5f, 1.0f, 8.0f};
    obstacle->SetEnabled(true);
    rt.Frame(kDt);
    EXPECT_TRUE(obstacle->IsInMesh());
    EXPECT_EQ(Navigation::FindPath(kGround, from, to, kWalkable).status, NavPathStatus::Partial);

    obstacle->SetEnabled(false);
    rt.Frame(kDt);
    EXPECT_EQ(Navigation::FindPath(kGround, from, to, kWalkable).status, NavPathStatus::Complete);

    wall->SetActive(false);
    wall->SetActive(true);
    rt.Frame(kDt);
    EXPECT_EQ(Navigation::FindPath(kGround, from, to, kWalkable).status, NavPathStatus::Complete)
        << "the disabled obstacle stays out when its object comes back";
    obstacle->SetEnabled(true);
    rt.Frame(kDt);
    EXPECT_EQ(Navigation::FindPath(kGround, from, to, kWalkable).status, NavPathStatus::Partial);

    // It moves with its object: shifted off the strip, the way is open.
    wall->GetTransform().SetPosition(HexCenter(kGapRow, 2) + Vector3(0, 0.5f, 30.0f));
    rt.Frame(kDt);
    EXPECT_EQ(Navigation::FindPath(kGround, from, to, kWalkable).status, NavPathStatus::Complete);

    // Obstacles survive rebuilds.
    wall->GetTransform().SetPosition(HexCenter(kGapRow, 2) + Vector3(0, 0.5f, 0));
    rt.Frame(kDt);
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_EQ(Navigation::FindPath(kGround, from, to, kWalkable).status, NavPathStatus::Partial);

    rt.Destroy(wall);
    rt.Frame(kDt);
    rt.Frame(kDt);
    EXPECT_EQ(Navigation::FindPath(kGround, from, to, kWalkable).status, NavPathStatus::Complete);
    EXPECT_EQ(engine::NavigationService::Current().Mesh(kGround).ObstacleCount(), 0);
}

TEST_F(NavComponentsTest, DestroyingOrDisablingAnAgentMidWalkIsSafe) {
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* doomed = AddAgent(HexCenter(0, 0));
    NavMeshAgent* other = AddAgent(HexCenter(2, 0));
    rt.Frame(kDt);
    ASSERT_TRUE(doomed->SetDestination(HexCenter(0, kStripCols - 1)));
    ASSERT_TRUE(other->SetDestination(HexCenter(2, kStripCols - 1)));
    rt.RunFrames(20, kDt);
    auto& service = engine::NavigationService::Current();
    EXPECT_EQ(service.Crowd(kGround).AgentCount(), 2);

    rt.Destroy(&doomed->GetGameObject());
    rt.RunFrames(5, kDt);
    EXPECT_EQ(service.Crowd(kGround).AgentCount(), 1);
    EXPECT_EQ(service.AgentComponentCount(), 1);

    // Disabled, the other leaves the crowd and refuses orders; enabled, it
    // joins again where its object stands, its stop flag kept.
    other->SetIsStopped(true);
    other->SetEnabled(false);
    EXPECT_EQ(service.Crowd(kGround).AgentCount(), 0);
    EXPECT_FALSE(other->IsOnNavMesh());
    engine::Log::ClearCapture();
    EXPECT_FALSE(other->SetDestination(HexCenter(2, 0)));
    EXPECT_TRUE(engine::Log::Contains("Walker", engine::LogLevel::Error));
    const Vector3 where = other->GetTransform().Position();
    other->SetEnabled(true);
    ASSERT_TRUE(other->SetDestination(HexCenter(2, kStripCols - 1)));
    rt.RunFrames(20, kDt);
    EXPECT_TRUE(other->IsStopped());
    EXPECT_LT(glm::distance(other->GetTransform().Position(), where), 0.05f);
    other->SetIsStopped(false);
    EXPECT_TRUE(WalkUntilArrived(*other, 400));
}

TEST_F(NavComponentsTest, AgentFollowsItsObjectAndWaitsForTheMesh) {
    // Enabled before any mesh exists: off the mesh until the first build.
    NavMeshAgent* agent = AddAgent(HexCenter(kGapRow, 1));
    rt.Frame(kDt);
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination(HexCenter(kGapRow, 2)));
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(agent->IsOnNavMesh());

    // Game code moves the object: the agent goes along.
    agent->GetTransform().SetPosition(HexCenter(4, 7));
    rt.Frame(kDt);
    EXPECT_LT(glm::distance(agent->NextPosition(), HexCenter(4, 7)), 0.1f);

    // Steered by hand, it stops at the edge of the mesh.
    for (int i = 0; i < 50; ++i) agent->Move({0, 0, 0.2f});
    EXPECT_LT(agent->GetTransform().Position().z, HexCenter(4, 7).z + kRadius);
    EXPECT_GT(agent->GetTransform().Position().z, HexCenter(4, 7).z + 0.2f);

    // With updatePosition off the agent walks but the object stays.
    agent->updatePosition = false;
    const Vector3 held = agent->GetTransform().Position();
    ASSERT_TRUE(agent->SetDestination(HexCenter(0, 7)));
    rt.RunFrames(30, kDt);
    EXPECT_EQ(agent->GetTransform().Position(), held);
    EXPECT_GT(glm::distance(agent->NextPosition(), held), 0.5f);
    agent->updatePosition = true;
    rt.Frame(kDt);
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), agent->NextPosition()), 1e-4f);
}

TEST_F(NavComponentsTest, FieldsWrittenDirectlyReachTheCrowd) {
    ASSERT_TRUE(surface->BuildNavMesh());
    NavMeshAgent* agent = AddAgent(HexCenter(kGapRow, 0));
    rt.Frame(kDt);
    auto& crowd = engine::NavigationService::Current().Crowd(kGround);
    agent->speed = 1.5f;
    agent->SetAvoidancePriority(7);
    agent->stoppingDistance = 0.8f;
    rt.Frame(kDt);
    ASSERT_TRUE(agent->SetDestination(HexCenter(kGapRow, kStripCols - 1)));
    rt.RunFrames(60, kDt);
    EXPECT_LE(glm::length(agent->Velocity()), 1.5f + 1e-3f);
    EXPECT_GT(glm::length(agent->Velocity()), 1.0f);
    EXPECT_EQ(agent->AvoidancePriority(), 7);
    agent->SetSpeed(-1.0f);  // refused by the crowd, once
    rt.RunFrames(3, kDt);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1u);
    (void)crowd;
}

TEST_F(NavComponentsTest, AreasSeparateWaterFromGround) {
    // A pond of water tiles north of the strip.
    GameObject* pond = rt.CreateObject("Pond", &level->GetTransform());
    const int water = Navigation::GetAreaFromName("Water");
    for (int row = kRows; row < kRows + 2; ++row) {
        for (int col = 0; col < 6; ++col) AddHex(pond, HexCenter(row, col), water);
    }
    ASSERT_TRUE(surface->BuildNavMesh());

    const int walkable = Navigation::GetAreaMask("Walkable");
    const int waterMask = Navigation::GetAreaMask("Water");
    struct Case {
        Vector3 point;
        int mask;
        bool isFound;
    };
    const Case cases[] = {
        {HexCenter(kRows, 2), waterMask, true},  {HexCenter(kRows, 2), walkable, false},
        {HexCenter(kRows, 2), Navigation::kAllAreas, true}, {HexCenter(0, 2), waterMask, false},
        {HexCenter(0, 2), walkable, true},   {HexCenter(0, 2), 0, false},
    };
    for (const Case& c : cases) {
        engine::NavMeshHit hit;
        EXPECT_EQ(Navigation::SamplePosition(kGround, c.point, hit, 0.4f, c.mask), c.isFound)
            << "at z " << c.point.z << " mask " << c.mask;
    }

    // A ship stays on the water: a landing on the strip is out of its reach.
    GameObject* shipObject = rt.CreateObject("Ship");
    shipObject->GetTransform().SetPosition(HexCenter(kRows, 0));
    auto* ship = shipObject->AddComponent<NavMeshAgent>();
    ship->areaMask = waterMask;
    ship->radius = 0.3f;
    rt.Frame(kDt);
    ASSERT_TRUE(ship->IsOnNavMesh());
    EXPECT_FALSE(ship->SetDestination(HexCenter(0, 5)));
    ASSERT_TRUE(ship->SetDestination(HexCenter(kRows, 5)));
    for (int i = 0; i < 300; ++i) {
        rt.Frame(kDt);
        engine::NavMeshHit hit;
        ASSERT_TRUE(Navigation::SamplePosition(kGround, shipObject->GetTransform().Position(), hit,
                                               0.3f, waterMask))
            << "frame " << i;
    }
    EXPECT_GT(shipObject->GetTransform().Position().x, HexCenter(kRows, 4).x);
}

TEST(NavigationAreas, NamesAndMasks) {
    Runtime rt;
    engine::Log::ClearCapture();
    EXPECT_EQ(Navigation::GetAreaFromName("Walkable"), 0);
    EXPECT_EQ(Navigation::GetAreaFromName("Not Walkable"), 1);
    EXPECT_EQ(Navigation::GetAreaFromName("Jump"), 2);
    EXPECT_EQ(Navigation::GetAreaMask("Water"), 8);
    EXPECT_EQ(Navigation::GetAreaFromName("Lava"), -1);
    EXPECT_EQ(Navigation::GetAreaMask("Lava"), 0);
    EXPECT_TRUE(engine::Log::Contains("Lava", engine::LogLevel::Error));
    // Queries without a mesh find nothing and do not fail.
    engine::NavMeshHit hit;
    EXPECT_FALSE(Navigation::SamplePosition(kGround, {0, 0, 0}, hit, 10.0f, kWalkable));
    Vector3 p;
    EXPECT_FALSE(Navigation::RandomPoint(kGround, p, kWalkable));
    EXPECT_EQ(Navigation::FindPath(kGround, {0, 0, 0}, {1, 0, 1}, kWalkable).status,
              NavPathStatus::Invalid);
    EXPECT_FALSE(Navigation::IsBuilt(kGround));
}

TEST(NavMeshSourceTagShapes, WorldTransformIsApplied) {
    Runtime rt;
    GameObject* object = rt.CreateObject("Deck");
    object->GetTransform().SetPosition({10, 2, 0});
    object->GetTransform().SetEulerAngles({0, 45, 0});
    object->GetTransform().SetLocalScale({2, 1, 2});
    auto* tag = object->AddComponent<NavMeshSourceTag>();
    tag->shape = engine::NavSourceShape::BoxTop;
    tag->size = {4, 1, 1};  // 8 m by 2 m after scaling, turned 45 degrees
    auto* surface = object->AddComponent<NavMeshSurface>();
    ASSERT_TRUE(surface->BuildNavMesh());
    engine::NavMeshHit hit;
    // Along the turned long axis (+x turned toward -z), 3 m out: on the deck.
    const Vector3 along = object->GetTransform().TransformPoint({1.5f, 0, 0});
    EXPECT_TRUE(Navigation::SamplePosition(kGround, along, hit, 0.2f, kWalkable));
    EXPECT_NEAR(hit.position.y, 2.0f, 0.1f);
    // Same distance along world x is off the deck.
    EXPECT_FALSE(Navigation::SamplePosition(kGround, {13, 2, 0}, hit, 0.2f, kWalkable));

    // A bad area number is reported and taken as ground.
    engine::Log::ClearCapture();
    tag->area = 40;
    ASSERT_TRUE(surface->BuildNavMesh());
    EXPECT_TRUE(engine::Log::Contains("Deck", engine::LogLevel::Error));
    EXPECT_TRUE(
        Navigation::SamplePosition(kGround, along, hit, 0.2f, Navigation::GetAreaMask("Walkable")));
}

TEST(NavMeshSurfaceBuild, NothingToBuildKeepsTheMesh) {
    Runtime rt;
    auto* surface = rt.CreateObject("Empty")->AddComponent<NavMeshSurface>();
    engine::Log::ClearCapture();
    EXPECT_FALSE(surface->BuildNavMesh());
    EXPECT_TRUE(engine::Log::Contains("Empty", engine::LogLevel::Error));
    EXPECT_FALSE(Navigation::IsBuilt(kGround));
}

}  // namespace
