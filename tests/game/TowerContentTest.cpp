/*
 * Plays a generated tower scene out of a scratch copy of the content and checks what the tower
 * does to scenery, raiders and the hero. SetUp prepares that copy and points the process-wide
 * content root at it; Load then loads the scene, adds ground, navigation and managers, and starts
 * the level from a saved building level. The fields level and tower are null until Load has run,
 * so it comes first in every test. From there the tests change the world, step frames by hand and
 * read the results back from the live objects, the saved preferences and the captured log.
 */
#include <gtest/gtest.h>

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
#include "engine/world/navigation/NavMeshSourceTag.h"
#include "engine/world/navigation/NavMeshSurface.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/building/BuildingWeaponAttackManager.h"
#include "game/building/TowerBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/Damageable.h"
#include "game/damageables/HealthController.h"
#include "game/enemy_wave/Enemy.h"
#include "game/equipment/BowWeapon.h"
#include "game/equipment/Projectile.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/npc/AttackerNPC.h"
#include "game/npc/GlobalNPCManager.h"

using namespace game;
using engine::Vector3;
namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 0.02f;
constexpr int kPlayerLayer = 7;

// The shipped content with the generated tower fixture (tools/towerkit.py:
// a tower with five bushes round it at 3, 5.5, 6.5, 8 and 10.6 units) on a
// flat ground, loaded as the level manager would.
class TowerContentTest : public ::testing::Test {
protected:
    // The scratch folder is deleted first because fs::copy without an overwrite option fails on
    // files that already exist, and because leftovers of an earlier run would otherwise mix with
    // the current content.
    void SetUp() override {
        _root = fs::path(TIDEHOLD_BINARY_DIR) / "test-content-towers";
        fs::remove_all(_root);
        fs::copy(fs::path(TIDEHOLD_SOURCE_DIR) / "content", _root, fs::copy_options::recursive);
        fs::copy_file(
            fs::path(TIDEHOLD_SOURCE_DIR) / "tests/game/fixture/towers/scenes/Towers.json",
            _root / "scenes" / "Towers.json");
        // Read before it is replaced: the root is static state shared with other tests in the
        // process, and TearDown puts it back.
        _previousRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(_root);
        // Clears earlier messages, so that the error counts in the tests cover this test alone.
        engine::Log::ClearCapture();
    }
    void TearDown() override { engine::Resources::SetContentRoot(_previousRoot); }

    // Results are left in fields because the ASSERT macros need a function that returns void. The
    // saved level has to be in the preferences before the level is initialised, since the building
    // takes its level from there.
    void Load(int savedLevel) {
        rt.SetSceneLoader(std::make_unique<engine::ContentSceneLoader>(_root));
        ASSERT_TRUE(rt.LoadScene("Towers"));
        engine::GameObject* ground = rt.CreateObject("Ground");
        ground->SetLayer(6);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->size = Vector3(40, 1, 40);
        // Half the height of 1 below zero: the box spans y -1 to 0, so figures placed at y 0 stand
        // on its top.
        box->center = Vector3(0, -0.5f, 0);
        auto* tag = ground->AddComponent<engine::NavMeshSourceTag>();
        tag->shape = engine::NavSourceShape::BoxTop;
        tag->size = Vector3(40, 1, 40);
        ASSERT_TRUE(rt.CreateObject("Nav")->AddComponent<engine::NavMeshSurface>()->BuildNavMesh());
        rt.CreateObject("NPC Manager")->AddComponent<GlobalNPCManager>();
        auto* gm = rt.CreateObject("Game Manager")->AddComponent<GameManager>();
        auto* levels = rt.CreateObject("Level Manager")->AddComponent<LevelManager>();
        gm->levelManager = levels;
        // The loop keeps the last controller found; with none, level stays null and the next line
        // stops the loading.
        for (LevelController* found : rt.FindObjectsOfType<LevelController>(true)) level = found;
        ASSERT_NE(level, nullptr);
        levels->currentLevel = level;
        engine::Preferences::Current().SetInt("0_Building0_BuildingLevel", savedLevel);
        level->Initialize();
        Run(0.1f);
        tower = rt.FindObjectOfType<TowerBuilding>();
        ASSERT_NE(tower, nullptr);
    }

    // Entry k - 1 answers for "Bush k". A bush reads false both when the name is no longer found
    // and when the object is found but its Ref already counts as destroyed.
    std::vector<bool> Bushes() {
        std::vector<bool> out;
        // Read as gone from the destroy call on, before the end of the frame.
        for (int k = 1; k <= 5; ++k) {
            engine::Transform* bush = level->GetTransform().Find("Bush " + std::to_string(k));
            out.push_back(bush && engine::Ref<engine::GameObject>(&bush->GetGameObject()));
        }
        return out;
    }

    // Returns null when the prefab does not load or its copy has no Damageable on the root object,
    // so callers assert on the result before using it.
    Damageable* Figure(const std::string& prefab, const Vector3& at) {
        engine::GameObject* templ = engine::PrefabLibrary::Load("prefabs/" + prefab);
        if (!templ) return nullptr;
        engine::GameObject* copy = rt.Instantiate(*templ, at, engine::IdentityRotation());
        return copy ? copy->GetComponent<Damageable>() : nullptr;
    }

    // Rounds to the nearest whole frame: 0.1 / 0.02 + 0.5 is 5.5, cut to 5. Without the half, a
    // quotient of 4.9999 would lose a frame.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }

    engine::Runtime rt;
    LevelController* level = nullptr;
    TowerBuilding* tower = nullptr;

private:
    fs::path _root;
    fs::path _previousRoot;
};

TEST_F(TowerContentTest, TheKitsTowerLoadsItsRadiusClearsItsGroundAndCarriesItsBow) {
    Load(1);
    EXPECT_FLOAT_EQ(tower->Radius(), 12);
    ASSERT_NE(tower->radiusDisplayTransform.Get(), nullptr);
    EXPECT_TRUE(tower->radiusDisplayTransform->GetGameObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(tower->radiusDisplayTransform->LocalScale().x, 12);
    BuildingWeaponAttackManager* manager = tower->AttackManager();
    ASSERT_NE(manager, nullptr);
    // Half the radius: 12 × 0.5.
    EXPECT_FLOAT_EQ(manager->DetectRadius(), 6);
    EXPECT_TRUE(manager->IsInAttackMode());
    EXPECT_NE(manager->CurrentBowWeapon(), nullptr) << "it takes up the bow it carries";
    EXPECT_GT(tower->MaxVillagerCount(), 0) << "villagers live in towers";
    // Reach 12 × 0.5 × 1.2 = 7.2.
    EXPECT_EQ(Bushes(), (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

TEST_F(TowerContentTest, TheTowerShootsPooledArrowsAtARaiderAndSparesTheHero) {
    Load(1);
    Damageable* raider = Figure("Raider", Vector3(0, 0, 5));
    ASSERT_NE(raider, nullptr);
    // Kept inactive until collider, health and Damageable are in place, so the object wakes up
    // complete. It stands 2 units away, nearer than the raider at 5 and inside the detection
    // radius of 6, so distance cannot be what spares it.
    engine::GameObject* hero = rt.CreateObject("Hero Stand-in");
    hero->SetActive(false);
    hero->SetLayer(kPlayerLayer);
    hero->GetTransform().SetPosition(Vector3(2, 0, 0));
    hero->AddComponent<engine::SphereCollider>()->center = Vector3(0, 0.5f, 0);
    hero->AddComponent<HealthController>()->maxHealth = 100;
    auto* player = hero->AddComponent<Damageable>();
    hero->SetActive(true);
    const float full = raider->CurrentHealth();
    bool isArrowSeen = false;
    // 200 frames are 4 seconds. Arrows are looked for after every frame because a pooled one may
    // be inactive again by the end.
    for (int i = 0; i < 200; ++i) {
        rt.Frame(kFrame);
        for (Projectile* p : rt.FindObjectsOfType<Projectile>())
            isArrowSeen = isArrowSeen || p->GetGameObject().IsActiveInHierarchy();
    }
    EXPECT_TRUE(isArrowSeen);
    EXPECT_LT(raider->CurrentHealth(), full);
    EXPECT_FLOAT_EQ(player->CurrentHealth(), 100);
}

// Wherever a raider stands inside the defended radius, in front of the tower,
// beside it, behind it or at its foot, the tower turns, shoots over its own
// walls and hurts it.
TEST_F(TowerContentTest, TheTowerHitsARaiderOnEverySideOfIt) {
    Load(1);
    // Distances from the tower are 4, 4.5, 4, about 4.24 and about 1.8 units, so every spot lies
    // inside the detection radius of 6.
    const Vector3 spots[] = {{0, 0, 4}, {4.5f, 0, 0}, {0, 0, -4}, {-3, 0, 3}, {1.5f, 0, 1}};
    for (const Vector3& spot : spots) {
        SCOPED_TRACE("raider at " + std::to_string(spot.x) + ", " + std::to_string(spot.z));
        Damageable* raider = Figure("Raider", spot);
        ASSERT_NE(raider, nullptr);
        const float full = raider->CurrentHealth();
        bool isHurt = false;
        // Ends at the first loss of health, or fails the spot after 4 seconds.
        for (int i = 0; i < 200 && !isHurt; ++i) {
            rt.Frame(kFrame);
            isHurt = raider->CurrentHealth() < full;
        }
        EXPECT_TRUE(isHurt);
        // Removed at once, so the next spot is tested with one raider and the tower cannot go on
        // shooting at the last one.
        rt.DestroyImmediate(&raider->GetGameObject());
        Run(0.1f);
    }
}

// Raiders aim at the "Building" layer: the tower's hit box is found, struck
// and loses health, while its trigger volume stays as it was.
TEST_F(TowerContentTest, ARaiderBesideTheTowerStrikesItsHitBox) {
    Load(1);
    Damageable* health = tower->GetDamageable();
    ASSERT_NE(health, nullptr);
    EXPECT_NE(&health->GetGameObject(), &tower->GetGameObject()) << "on its hit box";
    Damageable* raider = Figure("Raider", Vector3(0, 0, 3));
    ASSERT_NE(raider, nullptr);
    // Figure hands back the base type; the cast also proves that the prefab's Damageable is an
    // attacker.
    auto* attacker = dynamic_cast<AttackerNPC*>(raider);
    ASSERT_NE(attacker, nullptr);
    // Woken as a camp or a wave wakes its raiders, with no target given.
    attacker->Initialize(nullptr, false);
    const float full = health->CurrentHealth();
    Run(4);
    EXPECT_LT(health->CurrentHealth(), full);
    EXPECT_TRUE(tower->GetGameObject().GetComponent<engine::BoxCollider>()->IsEnabled());
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

TEST_F(TowerContentTest, ALevelUpWidensTheRadiusAndClearsTheScenerySoReached) {
    Load(1);
    ASSERT_EQ(Bushes(), (std::vector<bool>{false, false, false, true, true}));
    tower->LevelUpped(true);
    // Long enough for the delayed growth of the marker to end. The scale is compared with a
    // tolerance because it is reached by animation, while Radius is compared as a plain value.
    Run(3);
    EXPECT_FLOAT_EQ(tower->Radius(), 18);
    EXPECT_NEAR(tower->radiusDisplayTransform->LocalScale().x, 18, 0.01f);
    EXPECT_FLOAT_EQ(tower->AttackManager()->DetectRadius(), 9);
    // Reach 18 × 0.5 × 1.2 = 10.8: all five go.
    EXPECT_EQ(Bushes(), (std::vector<bool>{false, false, false, false, false}));
    // The default of -1 makes a missing key fail instead of passing for a level.
    EXPECT_EQ(engine::Preferences::Current().GetInt("0_Building0_BuildingLevel", -1), 2);
}

}  // namespace
