/*
 * Loads the shipped levels and checks which one runs, where its navigation meshes lie and how a
 * bought island joins them. Every test sets up the content root, runtime and loader, and saves a
 * level index before loading the scene. The navigation tests then step a few frames so that the
 * level can rebuild its meshes before they are queried. The last test goes on to complete a
 * purchase and follows the island until it has risen and can be walked on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/world/navigation/Navigation.h"
#include "engine/world/navigation/NavigationService.h"
#include "game/controllers/LevelController.h"
#include "game/hex/Hex.h"
#include "game/hex/HexIsland.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/player/Player.h"
#include "game/unlockable_areas/SpendArea.h"
#include "game/unlockable_areas/UnlockableArea.h"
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
    // Saved index 3 lies beyond the two levels and must run the same one as index 1, in line with
    // wrapping around: 3 modulo 2 is 1. The hero's expected x and z differ between the levels, so
    // a hero taken from the wrong one is noticed.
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
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test. The copy's name may carry a suffix after the prefab's name and still pass.
        EXPECT_EQ(level->GetGameObject().Name().rfind(c.root, 0), 0u)
            << level->GetGameObject().Name();
        EXPECT_EQ(level->IndexInSection(), c.indexInSection);
        // Tells the copy placed in the running scene from the prefab it was made from.
        EXPECT_TRUE(level->GetGameObject().GetScene().IsRunning());
        Player* hero = gm->Player.Get();
        ASSERT_NE(hero, nullptr) << c.savedIndex;
        // The nearest level controller above the hero must be the current one, which ties the hero
        // to this copy of the level.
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
    // The meshes are rebuilt during the first frames, so sampling straight after the load could
    // meet an unfinished state.
    for (int i = 0; i < 5; ++i) rt.Frame(1.0f / 60);
    using engine::NavMeshKind;
    // All three points share x = 150 and differ only in z: the town at 0, open sea at -30 and the
    // dock at 16.
    const engine::Vector3 town{150, 0, 0}, sea{150, 0, -30}, dock{150, 0, 16};
    struct Case {
        NavMeshKind kind;
        engine::Vector3 point;
        bool isOnMesh;
    };
    // Town and sea are each asked on both meshes with opposite answers, so a mesh covering
    // everything or nothing fails. The dock checks that water reaches close to the shore on the
    // other side.
    const Case cases[] = {{NavMeshKind::Ground, town, true},
                          {NavMeshKind::Ground, sea, false},
                          {NavMeshKind::Water, sea, true},
                          {NavMeshKind::Water, dock, true},
                          {NavMeshKind::Water, town, false}};
    for (const Case& c : cases) {
        engine::NavMeshHit hit;
        // The 0.5 radius keeps the answer local: a mesh that merely comes near the point, say two
        // units away, does not count.
        const bool isFound = engine::Navigation::SamplePosition(c.kind, c.point, hit, 0.5f,
                                                                engine::Navigation::kWalkableAreas);
        EXPECT_EQ(isFound, c.isOnMesh) << (c.kind == NavMeshKind::Ground ? "ground" : "water")
                                       << " at " << c.point.x << ", " << c.point.z;
    }
}

// Buying the forest isle in play: its hexes rise one by one, the nearest to its
// spend area first, and once the last has landed a walker on the main island's
// shore finds a whole path onto the far side of the isle.
TEST(ShippedLevelsTest, TheForestIsleBoughtInPlayRisesNearestFirstAndCanBeWalkedAtOnce) {
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    rt.SetSceneLoader(
        std::make_unique<engine::ContentSceneLoader>(engine::Resources::ContentRoot()));
    DataManager::SetCurrentLevelIndex(1);
    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    for (int i = 0; i < 5; ++i) rt.Frame(1.0f / 60);

    UnlockableArea* purchase = nullptr;
    HexIsland* isle = nullptr;
    // Goes through inactive areas as well and identifies the purchase by the name of the group it
    // unlocks, which also carries the island component.
    for (UnlockableArea* area : rt.FindObjectsOfType<UnlockableArea>(true)) {
        engine::GameObject* group = area->unlockedGroup.Get();
        if (group && group->Name() == "Forest Isle") {
            purchase = area;
            isle = group->GetComponent<HexIsland>();
        }
    }
    ASSERT_NE(purchase, nullptr);
    ASSERT_NE(isle, nullptr);
    SpendArea* spendArea = purchase->spendArea.Get();
    ASSERT_NE(spendArea, nullptr);
    // Serves both as the start of the walk and as the point from which the rising order is
    // measured.
    const engine::Vector3 shore = spendArea->GetTransform().Position();
    std::vector<Hex*> hexes;
    // Hexes not marked as unlocked are left out, because buying the isle is not expected to raise
    // them.
    for (const auto& hex : isle->Hexes())
        if (hex && hex->IsUnlocked()) hexes.push_back(hex.Get());
    ASSERT_GE(hexes.size(), 5u);
    // Squared distance on the ground plane, with height ignored. Offsets of 3 in x and 4 in z give
    // 25. Leaving out the square root does not change which hex is nearest or farthest.
    const auto distance = [&](const Hex* hex) {
        const engine::Vector3 d = hex->GetTransform().Position() - shore;
        return d.x * d.x + d.z * d.z;
    };
    const Hex* nearest = *std::min_element(hexes.begin(), hexes.end(), [&](const Hex* a, const Hex* b) {
        return distance(a) < distance(b);
    });
    const Hex* farthest = *std::max_element(hexes.begin(), hexes.end(), [&](const Hex* a, const Hex* b) {
        return distance(a) < distance(b);
    });
    // Copied before the purchase, so both walks aim at the same point even if the hex moves while
    // it rises.
    const engine::Vector3 farSide = farthest->GetTransform().Position();
    const auto walk = [&] {
        return engine::Navigation::FindPath(engine::NavMeshKind::Ground, shore, farSide,
                                            engine::Navigation::kWalkableAreas);
    };
    // Any result short of a complete path will do here, including a partial one that stops at the
    // water. Without this check, the success at the end would prove nothing about the purchase.
    ASSERT_NE(walk().status, engine::NavPathStatus::Complete) << "the isle is walkable before it is bought";

    // Remembered after the level's own startup build, so that the comparison at the end covers
    // only what the purchase triggers.
    const uint32_t fullBuilds =
        engine::NavigationService::Current().Mesh(engine::NavMeshKind::Ground).Generation();
    // Completes the spend area without the hero having to pay; everything after this follows the
    // normal unlocking.
    spendArea->SetAsCompletedForcefully();
    rt.Frame(1.0f / 60);
    // Counts the active hexes after a single frame. More than one would mean the isle appeared
    // together, none that the rise was late to start.
    int shownAfterFirstStep = 0;
    for (const Hex* hex : hexes) shownAfterFirstStep += hex->GetGameObject().IsActiveSelf() ? 1 : 0;
    EXPECT_EQ(shownAfterFirstStep, 1) << "one hex starts rising at once";
    EXPECT_TRUE(nearest->GetGameObject().IsActiveSelf()) << "the nearest hex rises first";

    // Waits at most 1200 frames, or 20 seconds of game time, so a rise that never ends fails the
    // next check instead of hanging the test.
    for (int frame = 0; frame < 60 * 20 && !isle->IsRiseComplete(); ++frame) rt.Frame(1.0f / 60);
    ASSERT_TRUE(isle->IsRiseComplete());
    // One further frame after the last landing is all the navigation gets to take in the new
    // ground before the path is asked for.
    rt.Frame(1.0f / 60);
    for (const Hex* hex : hexes) EXPECT_TRUE(hex->GetGameObject().IsActiveSelf()) << hex->ID();
    const engine::NavPath path = walk();
    EXPECT_EQ(path.status, engine::NavPathStatus::Complete);
    // An unchanged generation together with a complete path shows that the new ground was added to
    // the existing mesh.
    EXPECT_EQ(engine::NavigationService::Current().Mesh(engine::NavMeshKind::Ground).Generation(),
              fullBuilds)
        << "the isle's tiles are rebuilt, not the whole mesh";
}

}  // namespace
}  // namespace game
