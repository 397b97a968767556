/*
 * Checks that hitting a tree, a rock or a town building raises the emission of its renderers, that
 * the glow dies away, and that a second object of the same kind stays dark. SetUp builds a scratch
 * copy of the content and points the global content root and the runtime's scene loader at it;
 * TearDown puts the earlier root back. A test places prefabs or loads the town, advances time in
 * fixed frames, and hands a damageable, its flashing object and a neighbour to ExpectFlash, which
 * makes the hit and the measurements.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentSceneLoader.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/world/physics/Collider.h"
#include "engine/world/render/Material.h"
#include "engine/world/render/Renderer.h"
#include "game/building/Building.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/Damageable.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/utility/EmissionHitEffector.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 0.02f;
// The layer raiders aim at among buildings.
constexpr int kBuildingLayer = 9;

// The brightest emission among an object's renderers (their own copies).
float Glow(engine::GameObject& object) {
    // Compares the first colour channel alone, and an object without renderers or materials reads
    // as 0.
    float glow = 0;
    for (engine::Renderer* r : object.GetComponentsInChildren<engine::Renderer>())
        for (engine::Material* m : r->GetMaterials())
            glow = std::max(glow, m->GetColor(EmissionHitEffector::kEmissionProperty).x);
    return glow;
}

// Shipped content with the town fixture in its scenes: the shipped tree and
// rock prefabs and the town's buildings flash when hit and fade back, and a
// hit on one leaves its neighbour of the same kind dark.
class HitFlashContentTest : public ::testing::Test {
protected:
    // The old copy goes first because copying on to existing files fails without an overwrite
    // option. The town scene is added after the main copy, which creates the scenes folder it
    // lands in.
    void SetUp() override {
        _root = fs::path(TIDEHOLD_BINARY_DIR) / "test-content-hit-flash";
        fs::remove_all(_root);
        fs::copy(fs::path(TIDEHOLD_SOURCE_DIR) / "content", _root, fs::copy_options::recursive);
        fs::copy_file(fs::path(TIDEHOLD_SOURCE_DIR) / "tests/game/fixture/town/scenes/Town.json",
                      _root / "scenes" / "Town.json");
        // Has to be read before the next line replaces it, or TearDown would restore the scratch
        // path.
        _previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(_root);
        engine::Log::ClearCapture();
        rt.SetSceneLoader(std::make_unique<engine::ContentSceneLoader>(_root));
    }
    void TearDown() override { engine::Resources::SetContentRoot(_previousRoot); }

    // Gives null when the prefab cannot be loaded, so callers assert on the result before using
    // it.
    engine::GameObject* Place(const std::string& prefab, float x) {
        engine::GameObject* templ = engine::PrefabLibrary::Load("prefabs/" + prefab);
        if (!templ) return nullptr;
        return rt.Instantiate(*templ, engine::Vector3(x, 0, 0), engine::IdentityRotation());
    }

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, since the cast truncates: 0.2 s gives 10.5,
        // hence 10 frames, even if the float quotient falls a little under 10.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }

    // Hits the damageable and checks the flash rises on the flashing object
    // alone, then fades.
    void ExpectFlash(Damageable& hit, engine::GameObject& flashing, engine::GameObject& neighbour) {
        auto* flash = flashing.GetComponent<EmissionHitEffector>();
        // A failed ASSERT leaves just this helper; the calling test carries on after it.
        ASSERT_NE(flash, nullptr) << flashing.Name();
        EXPECT_FLOAT_EQ(Glow(flashing), 0);
        hit.GetHit(1, nullptr);
        EXPECT_TRUE(flash->IsInEffect());
        Run(0.2f);
        EXPECT_GT(Glow(flashing), 0.3f) << flashing.Name();
        EXPECT_FLOAT_EQ(Glow(neighbour), 0) << "its own material copies";
        // With the 10 frames above this makes 35 frames, or 0.7 s since the hit, by which time the
        // effect must have ended.
        Run(0.5f);
        EXPECT_FALSE(flash->IsInEffect());
        EXPECT_NEAR(Glow(flashing), 0, 0.001f);
    }

    engine::Runtime rt;

private:
    fs::path _root;
    fs::path _previousRoot;
};

class ResourceNodeFlashTest : public HitFlashContentTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(ResourceNodeFlashTest, AShippedResourceNodeFlashesWhenHit) {
    engine::GameObject* node = Place(GetParam(), 0);
    engine::GameObject* other = Place(GetParam(), 5);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(other, nullptr);
    rt.Frame(kFrame);
    auto* damageable = node->GetComponentInChildren<Damageable>();
    ASSERT_NE(damageable, nullptr);
    // The damageable may sit on a child of the prefab, so the flash is looked for on its own
    // object, while the neighbour is measured from its root down.
    ExpectFlash(*damageable, damageable->GetGameObject(), *other);
}

INSTANTIATE_TEST_SUITE_P(Nodes, ResourceNodeFlashTest, ::testing::Values("Tree", "Rock"));

TEST_F(HitFlashContentTest, TownBuildingsFlashWhenHitAndTheirHitReachesTheBuilding) {
    ASSERT_TRUE(rt.LoadScene("Town"));
    auto* gm = rt.CreateObject("Game Manager")->AddComponent<GameManager>();
    auto* levels = rt.CreateObject("Level Manager")->AddComponent<LevelManager>();
    gm->levelManager = levels;
    LevelController* level = nullptr;
    for (LevelController* found : rt.FindObjectsOfType<LevelController>(true)) level = found;
    ASSERT_NE(level, nullptr);
    levels->currentLevel = level;
    // Stored before Initialize so that the five buildings come up at level 1, which the checks
    // below rely on.
    for (int n = 0; n < 5; ++n)
        engine::Preferences::Current().SetInt(
            "0_Building" + std::to_string(n) + Building::kLevelKeySuffix, 1);
    level->Initialize();
    Run(0.1f);
    std::vector<Building*> town = rt.FindObjectsOfType<Building>();
    // Stops the test here on a wrong count, because town[1] and town[2] are indexed further down.
    ASSERT_EQ(town.size(), 5u);
    for (Building* building : town) {
        Damageable* health = building->GetDamageable();
        ASSERT_NE(health, nullptr) << building->GetGameObject().Name();
        EXPECT_TRUE(health->IsEnabled()) << "built: it can be hit";
        // Raiders aim at the "Building" layer; the hit box's own collider is
        // what the damageable switches, so the root's volume stays on.
        EXPECT_EQ(health->GetGameObject().Layer(), kBuildingLayer)
            << building->GetGameObject().Name();
        auto* hitBox = health->GetComponent<engine::Collider>();
        ASSERT_NE(hitBox, nullptr);
        EXPECT_TRUE(hitBox->IsEnabled());
        auto* volume = building->GetComponent<engine::Collider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger && volume->IsEnabled()) << building->GetGameObject().Name();
    }
    // The hit goes to the damageable, but the effector and the glow are looked for on the
    // building's own object.
    ExpectFlash(*town[1]->GetDamageable(), town[1]->GetGameObject(), town[2]->GetGameObject());
    EXPECT_LT(town[1]->GetDamageable()->CurrentHealth(), town[1]->GetDamageable()->MaxHealth());
    // Covers everything logged since SetUp cleared the capture, including the scene load.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
