#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/world/navigation/Navigation.h"
#include "game/controllers/LevelController.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/player/Player.h"
#include "tests/support/ShippedContentRoot.h"

namespace game {
namespace {

// The play scene lists both level prefabs; the saved level index picks one,
// which is copied into the scene, and the game manager's hero is that copy's.
TEST(ShippedLevelsTest, TheSavedIndexRunsItsLevelWithItsOwnHero) {
    struct Case {
        int savedIndex;
        const char* root;
        int indexInSection;
        float heroX, heroZ;
    };
    const Case cases[] = {{0, "Level 0", 0, 0.0f, -5.196f},
                          {1, "Level 1", 1, 150.6f, -18.121f},
                          {3, "Level 1", 1, 150.6f, -18.121f}};
    for (const Case& c : cases) {
        testsupport::ShippedContentRoot content;
        const size_t errorsBefore = engine::Log::Count(engine::LogLevel::Error);
        engine::Runtime rt;
        rt.SetSceneLoader(
            std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
        DataManager::SetCurrentLevelIndex(c.savedIndex);
        ASSERT_TRUE(rt.LoadScene("Game Scene"));
        GameManager* gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(gm->levelManager.Get(), nullptr);
        LevelController* level = gm->levelManager->currentLevel.Get();
        ASSERT_NE(level, nullptr) << c.savedIndex;
        EXPECT_EQ(level->GetGameObject().Name().rfind(c.root, 0), 0u)
            << level->GetGameObject().Name();
        EXPECT_EQ(level->IndexInSection(), c.indexInSection);
        EXPECT_TRUE(level->GetGameObject().GetScene().IsRunning());
        Player* hero = gm->Player.Get();
        ASSERT_NE(hero, nullptr) << c.savedIndex;
        EXPECT_EQ(hero->GetGameObject().GetComponentInParent<LevelController>(), level);
        EXPECT_NEAR(hero->GetTransform().Position().x, c.heroX, 1e-3f);
        EXPECT_NEAR(hero->GetTransform().Position().z, c.heroZ, 1e-3f);
        EXPECT_EQ(rt.FindObjectsOfType<Player>(true).size(), 1u)
            << "only the running level has a hero";
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errorsBefore) << c.savedIndex;
    }
}

// Once the level has rebuilt its navigation, walkers find ground in the town
// and none on the sea, and ships find water off the shore and none in the town.
TEST(ShippedLevelsTest, TideholdsMeshesLieOnItsLandAndItsSea) {
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    rt.SetSceneLoader(
        std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
    DataManager::SetCurrentLevelIndex(1);
    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    for (int i = 0; i < 5; ++i) rt.Frame(1.0f / 60);
    using engine::NavMeshKind;
    const engine::Vector3 town{150, 0, 0}, sea{150, 0, -30}, dock{150, 0, 16};
    struct Case {
        NavMeshKind kind;
        engine::Vector3 point;
        bool isOnMesh;
    };
    const Case cases[] = {{NavMeshKind::Ground, town, true},
                          {NavMeshKind::Ground, sea, false},
                          {NavMeshKind::Water, sea, true},
                          {NavMeshKind::Water, dock, true},
                          {NavMeshKind::Water, town, false}};
    for (const Case& c : cases) {
        engine::NavMeshHit hit;
        const bool isFound = engine::Navigation::SamplePosition(c.kind, c.point, hit, 0.5f,
                                                                engine::Navigation::kWalkableAreas);
        EXPECT_EQ(isFound, c.isOnMesh) << (c.kind == NavMeshKind::Ground ? "ground" : "water")
                                       << " at " << c.point.x << ", " << c.point.z;
    }
}

}  // namespace
}  // namespace game
