#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/world/render/LineRenderer.h"
#include "engine/world/render/RenderService.h"
#include "engine/world/render/TrailRenderer.h"

namespace engine {
namespace {

TEST(LineRendererTest, PointsAreSetByIndexAndReadInWorldSpace) {
    Runtime rt;
    auto* line = rt.CreateObject("guide")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    EXPECT_EQ(line->PositionCount(), 2);
    line->SetPosition(0, {1, 0.1f, 2});
    line->SetPosition(1, {4, 0.1f, 6});
    EXPECT_EQ(line->GetPosition(1), Vector3(4, 0.1f, 6));

    Log::ClearCapture();
    line->SetPosition(2, {9, 9, 9});
    line->SetPosition(-1, {9, 9, 9});
    EXPECT_TRUE(Log::Contains("no point 2 (it has 2)", LogLevel::Error));
    EXPECT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->GetPosition(0), Vector3(1, 0.1f, 2));

    // World-space points ignore the object; local ones follow it.
    line->GetTransform().SetPosition({10, 0, 0});
    EXPECT_EQ(line->WorldPositions()[0], Vector3(1, 0.1f, 2));
    line->useWorldSpace = false;
    EXPECT_EQ(line->WorldPositions()[0], Vector3(11, 0.1f, 2));

    line->SetWidth(0.5f);
    const Bounds b = line->WorldBounds();
    EXPECT_NEAR(b.min.x, 10.75f, 1e-5f);
    EXPECT_NEAR(b.max.z, 6.25f, 1e-5f);

    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPosition(2), Vector3(0, 0, 0));
    line->SetPositionCount(-4);
    EXPECT_EQ(line->PositionCount(), 3);
}

TEST(TrailRendererTest, PointsFollowTheObjectAndExpireAfterTheirTime) {
    Runtime rt;
    auto* trail = rt.CreateObject("blade")->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    Transform& t = trail->GetTransform();
    const float dt = 0.125f;
    for (int i = 0; i < 4; ++i) {
        t.SetPosition({static_cast<float>(i), 0, 0});
        rt.Frame(dt);
    }
    ASSERT_EQ(trail->PositionCount(), 4);
    EXPECT_EQ(trail->Points().front().position, Vector3(0, 0, 0));
    EXPECT_EQ(trail->Points().back().position, Vector3(3, 0, 0));

    // Standing still lays nothing new; the old points go one by one.
    rt.Frame(dt);
    EXPECT_EQ(trail->PositionCount(), 3);
    EXPECT_EQ(trail->Points().front().position, Vector3(1, 0, 0));
    rt.RunFrames(3, dt);
    // Every moving point has expired; a still, emitting trail keeps one at the object.
    ASSERT_EQ(trail->PositionCount(), 1);
    EXPECT_EQ(trail->Points().front().position, Vector3(3, 0, 0));
    EXPECT_DOUBLE_EQ(trail->Points().front().time, RenderService::Current().Clock());

    // Moves under the minimum distance lay nothing.
    t.SetPosition({3.05f, 0, 0});
    rt.Frame(dt);
    EXPECT_EQ(trail->PositionCount(), 1);
    t.SetPosition({3.25f, 0, 0});
    rt.Frame(dt);
    EXPECT_EQ(trail->PositionCount(), 2);

    // Not emitting: no new points, the old ones still age out; Clear drops them.
    trail->emitting = false;
    t.SetPosition({8, 0, 0});
    rt.Frame(dt);
    EXPECT_EQ(trail->PositionCount(), 2);
    rt.RunFrames(4, dt);
    EXPECT_EQ(trail->PositionCount(), 0);
    trail->emitting = true;
    rt.Frame(dt);
    EXPECT_EQ(trail->Points().back().position, Vector3(8, 0, 0));
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);
}

}  // namespace
}  // namespace engine
