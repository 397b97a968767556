#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/world/navigation/NavMeshSourceTag.h"
#include "engine/world/navigation/NavMeshSurface.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/damageables/Damageable.h"
#include "game/damageables/HealthController.h"
#include "game/enemy_wave/Enemy.h"
#include "game/enemy_wave/EnemyData.h"
#include "game/enemy_wave/RadialAreaIndicator.h"
#include "game/npc/GlobalNPCManager.h"
#include "game/utility/EmissionHitEffector.h"
#include "tests/support/ShippedContentRoot.h"

using namespace game;
using engine::Vector3;

namespace {

constexpr float kFrame = 0.02f;
constexpr int kPlayerLayer = 7;

// The shipped raider figures on a flat ground, fighting a stand-in for the hero.
class ShippedEnemiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starting with an empty capture lets ErrorCount report just this test's errors.
        engine::Log::ClearCapture();
        engine::GameObject* ground = rt.CreateObject("Ground");
        ground->SetLayer(6);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        // Centred half its height below zero, the box has its top at y = 0 and reaches from -20 to
        // 20 in x and z. The tag below repeats the size, so walkable area and ground agree.
        box->size = Vector3(40, 1, 40);
        box->center = Vector3(0, -0.5f, 0);
        auto* tag = ground->AddComponent<engine::NavMeshSourceTag>();
        tag->shape = engine::NavSourceShape::BoxTop;
        tag->size = Vector3(40, 1, 40);
        ASSERT_TRUE(
            rt.CreateObject("Level")->AddComponent<engine::NavMeshSurface>()->BuildNavMesh());
        rt.CreateObject("NPC Manager")->AddComponent<GlobalNPCManager>();
        engine::GameObject* hero = rt.CreateObject("Hero Stand-in");
        // Kept inactive while it is put together, so the layer, position and maxHealth are set
        // before it is switched on.
        hero->SetActive(false);
        hero->SetLayer(kPlayerLayer);
        hero->GetTransform().SetPosition(Vector3(3, 0, 0));
        hero->AddComponent<engine::SphereCollider>()->center = Vector3(0, 0.5f, 0);
        hero->AddComponent<HealthController>()->maxHealth = 1000;
        player = hero->AddComponent<Damageable>();
        hero->SetActive(true);
    }

    // Returns null when the prefab is missing, is not copied or has no Enemy, so callers check the
    // result first.
    Enemy* Spawn(const std::string& kind) {
        engine::GameObject* prefab = engine::PrefabLibrary::Load("prefabs/" + kind);
        if (!prefab) return nullptr;
        engine::GameObject* copy =
            rt.Instantiate(*prefab, Vector3(0, 0, 0), engine::IdentityRotation());
        return copy ? copy->GetComponent<Enemy>() : nullptr;
    }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) rt.Frame(kFrame);
    }

    static int ErrorCount() {
        int n = 0;
        for (const auto& e : engine::Log::Captured()) n += e.level == engine::LogLevel::Error;
        return n;
    }

    testsupport::ShippedContentRoot _contentRoot;
    engine::Runtime rt;
    Damageable* player = nullptr;
};

// The values the content has to hold for one kind; a balance change there needs the same change
// here. isBoss also decides whether a ring must be present.
struct KindCase {
    const char* kind;
    float maxHealth;
    float damagePower;
    bool isBoss;
};

class ShippedEnemyKindTest : public ShippedEnemiesTest,
                             public ::testing::WithParamInterface<KindCase> {};

TEST_P(ShippedEnemyKindTest, LoadsWithItsDataAndStrikesOnItsAttackAnimationsEvent) {
    const KindCase& c = GetParam();
    Enemy* enemy = Spawn(c.kind);
    ASSERT_NE(enemy, nullptr);
    rt.Frame(kFrame);
    EXPECT_EQ(ErrorCount(), 0);
    ASSERT_NE(enemy->enemyData, nullptr);
    EXPECT_FLOAT_EQ(enemy->MaxHealth(), c.maxHealth);
    EXPECT_FLOAT_EQ(enemy->DamagePower(), c.damagePower);
    EXPECT_EQ(enemy->IsBoss(), c.isBoss);
    EXPECT_EQ(enemy->radialAreaIndicator.Get() != nullptr, c.isBoss);
    EXPECT_NE(enemy->collectableDropResource.Get(), nullptr);
    EXPECT_FALSE(enemy->collectableDropResource->collectableDrops.empty());

    // It walks up to the hero and its attack animation's strike lands.
    ASSERT_EQ(enemy->CurrentTarget(), nullptr);
    enemy->Initialize(nullptr, false);
    Run(4);
    EXPECT_EQ(enemy->CurrentTarget(), player);
    EXPECT_EQ(enemy->CurrentStatus, NPCStatus::Attacking);
    EXPECT_LT(player->CurrentHealth(), 1000);
    const float lost = 1000 - player->CurrentHealth();
    // The loss has to be made of whole strikes: at a power of 5, a loss of 15 leaves no remainder,
    // while 13 leaves 3. A loss of 0 would pass as well, hence the check for lowered health above.
    EXPECT_FLOAT_EQ(std::fmod(lost, c.damagePower), 0) << "lost " << lost;
    // A hit flashes the figure.
    auto* flash = enemy->GetComponent<EmissionHitEffector>();
    ASSERT_NE(flash, nullptr);
    // No frame runs between the hit and the check, so the flash has to start within GetHit itself.
    enemy->GetHit(1, nullptr);
    EXPECT_TRUE(flash->IsInEffect());
    EXPECT_EQ(ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShippedEnemyKindTest,
                         ::testing::Values(KindCase{"Raider", 30, 5, false},
                                           KindCase{"Raider Boss", 160, 12, true}),
                         [](const auto& info) {
                             // Test names may not contain spaces, so "Raider Boss" becomes
                             // "RaiderBoss".
                             std::string name = info.param.kind;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(ShippedEnemiesTest, TheBossSlamsWithItsRingOnTheHero) {
    Enemy* boss = Spawn("Raider Boss");
    ASSERT_NE(boss, nullptr);
    rt.Frame(kFrame);
    boss->Initialize(player, false);
    bool isUsingSkill = false;
    // Waits up to two seconds past the cooldown and stops on the frame that shows the skill in
    // use, so the ring is examined before it has filled.
    for (float t = 0; t < boss->skillUseCooldown + 2 && !isUsingSkill; t += kFrame) {
        rt.Frame(kFrame);
        isUsingSkill = boss->IsUsingSkill();
    }
    ASSERT_TRUE(isUsingSkill);
    RadialAreaIndicator* ring = boss->radialAreaIndicator.Get();
    EXPECT_TRUE(ring->GetGameObject().IsActiveInHierarchy());
    EXPECT_LT(glm::distance(ring->GetTransform().Position(), player->GetTransform().Position()),
              0.01f);
    // Read once the skill is under way, so earlier strikes do not count towards the slam. With a
    // power of 12 and a multiplier of, say, 2, health has to fall by at least 24 from here.
    const float before = player->CurrentHealth();
    Run(ring->fillDuration + 0.1f);
    EXPECT_FALSE(ring->GetGameObject().IsActiveSelf());
    // The slam alone, or with strikes that landed while the ring filled.
    EXPECT_LE(player->CurrentHealth(), before - boss->skillDamageMultiplier * boss->DamagePower());
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
