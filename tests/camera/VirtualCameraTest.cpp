#include "CameraFixture.h"

namespace engine {
namespace {

// Moves its object every late update, as a character moved by game code.
class LateMover : public Behaviour {
public:
    Vector3 step{1, 0, 0};

protected:
    void LateUpdate() override { GetTransform().Translate(step, true); }
};

using LiveShotTest = CameraFixture;

TEST_F(LiveShotTest, HighestPriorityWinsThenTheOneActivatedLast) {
    VirtualCamera* low = MakeShot("low", {0, 0, 0}, 5);
    VirtualCamera* high = MakeShot("high", {1, 0, 0}, 20);
    VirtualCamera* alsoHigh = MakeShot("also high", {2, 0, 0}, 20);
    CameraRegistry& registry = CameraRegistry::Current();
    EXPECT_EQ(registry.LiveShot(), alsoHigh);  // activated after `high`

    high->GetGameObject().SetActive(false);
    high->GetGameObject().SetActive(true);
    EXPECT_EQ(registry.LiveShot(), high);  // activated again, so latest

    high->SetEnabled(false);
    alsoHigh->GetGameObject().SetActive(false);
    EXPECT_EQ(registry.LiveShot(), low);
    low->priority = 30;
    high->SetEnabled(true);
    EXPECT_EQ(registry.LiveShot(), low);  // priority beats recency

    // A shot under an inactive parent is not active in the hierarchy.
    GameObject* holder = rt.CreateObject("holder");
    low->GetTransform().SetParent(&holder->GetTransform());
    holder->SetActive(false);
    EXPECT_EQ(registry.LiveShot(), high);
    rt.Destroy(&high->GetGameObject());
    EXPECT_EQ(registry.LiveShot(), nullptr);  // destroyed reads as gone at once

    Run(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
}

TEST_F(LiveShotTest, FollowsTargetsMovedInLateUpdateOnTheSameFrame) {
    GameObject* hero = rt.CreateObject("hero");
    hero->AddComponent<LateMover>();
    VirtualCamera* shot = MakeShot("follow", {0, 0, 0});
    shot->follow = &hero->GetTransform();
    shot->lookAt = &hero->GetTransform();
    shot->followOffset = {0, 6, -8};
    Run(3);
    const Vector3 heroAt = hero->GetTransform().Position();
    EXPECT_NEAR(heroAt.x, 3, 1e-5f);
    ExpectNear(CameraPosition(), heroAt + Vector3{0, 6, -8});
    ExpectNear(shot->GetTransform().Position(), heroAt + Vector3{0, 6, -8});
    // Looking down at the hero from behind and above.
    ExpectNear(cameraObject->GetTransform().Forward(), glm::normalize(Vector3{0, -6, 8}));
}

TEST_F(LiveShotTest, DampingClosesAllButOnePercentInTheDampingTime) {
    GameObject* hero = rt.CreateObject("hero");
    VirtualCamera* shot = MakeShot("follow", {0, 0, 0});
    shot->follow = &hero->GetTransform();
    shot->followOffset = {0, 2, 0};
    shot->damping = {1, 0, 2};
    Run(1);
    ExpectNear(CameraPosition(), {0, 2, 0});  // a new shot starts on its target

    hero->GetTransform().SetPosition({10, 10, 10});
    Run(2, 0.25f);  // half the x damping time
    const Vector3 half = CameraPosition();
    EXPECT_NEAR(half.x, 10 * (1 - std::sqrt(0.01f)), 1e-3f);  // half the damping time: 90%
    EXPECT_NEAR(half.y, 12, 1e-5f);                           // y follows hard
    EXPECT_NEAR(half.z, 10 * (1 - std::pow(0.01f, 0.25f)), 1e-3f);
    Run(2, 0.25f);
    EXPECT_NEAR(CameraPosition().x, 9.9f, 1e-3f);
    // The same time in smaller frames lands in the same place.
    Run(20, 0.05f);
    EXPECT_NEAR(CameraPosition().x, 10 - 0.1f * 0.01f, 1e-4f);
    EXPECT_NEAR(CameraPosition().z, 10 - 10 * 0.01f, 1e-3f);  // two seconds: the z damping time

    // Reactivating drops the damping history.
    hero->GetTransform().SetPosition({-5, 0, 0});
    shot->GetGameObject().SetActive(false);
    shot->GetGameObject().SetActive(true);
    Run(1);
    ExpectNear(CameraPosition(), {-5, 2, 0});
}

TEST_F(LiveShotTest, ShotWithoutTargetsOffersItsPlacementAndLens) {
    VirtualCamera* shot = MakeShot("still", {4, 5, 6}, 10, 35);
    shot->GetTransform().SetEulerAngles({0, 90, 0});
    Run(1);
    ExpectNear(CameraPosition(), {4, 5, 6});
    ExpectNear(cameraObject->GetTransform().Forward(), Vectors::Right);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 35);

    shot->fieldOfView = -3;  // broken content: a line, and a safe lens
    Run(1);
    EXPECT_TRUE(Log::Contains("VirtualCamera 'still'", LogLevel::Error));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

}  // namespace
}  // namespace engine
