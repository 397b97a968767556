/*
 * Tests timed status effects, continuous damage and slow-down, against a simulated engine that
 * moves only when a test calls rt.Frame. A typical test builds a pool around an inactive template,
 * creates a target, takes an effect from the pool, binds it with Initialize and then steps frames
 * to see it register, act, end and unregister. The pool must exist before Take, because Take goes
 * through the manager's global instance.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/damageables/Damageable.h"
#include "game/damageables/HealthController.h"
#include "game/status_effect/StatusEffectContinuousDamage.h"
#include "game/status_effect/StatusEffectSlowDown.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

using namespace game;

namespace {

// Seconds per simulated frame, so 20 frames make one second and the loops below can be read as
// durations.
constexpr float kFrame = 0.05f;

class StatusEffectTest : public ::testing::Test {
protected:
    // The log capture is static and outlives a single test, so it is cleared here to keep the
    // error count in a later check from including earlier tests' messages.
    void SetUp() override { engine::Log::ClearCapture(); }

    // Builds the target while it is inactive, so maxHealth and the agent's speeds are already set
    // when it is first activated. The agent is optional because one test needs a target that
    // cannot be slowed.
    Damageable* MakeTarget(float maxHealth, bool withAgent = false) {
        engine::GameObject* go = rt.CreateObject("Target");
        go->SetActive(false);
        go->AddComponent<engine::SphereCollider>();
        go->AddComponent<HealthController>()->maxHealth = maxHealth;
        if (withAgent) {
            auto* agent = go->AddComponent<engine::NavMeshAgent>();
            agent->speed = 3.5f;
            agent->angularSpeed = 120;
        }
        auto* damageable = go->AddComponent<Damageable>();
        go->SetActive(true);
        return damageable;
    }

    // A pool of one effect kind, as the projectiles use it: the template and
    // the manager that hands out copies.
    template <class E>
    E* MakePool() {
        engine::GameObject* templ = rt.CreateObject("Effect Template");
        // The template stays inactive, so it serves only as the source for copies and does not act
        // as an effect itself.
        templ->SetActive(false);
        auto* effect = templ->AddComponent<E>();
        engine::GameObject* manager = rt.CreateObject("Pools");
        // The manager is held inactive until its single pool entry points at the template;
        // activating it earlier would start it with no pool configured.
        manager->SetActive(false);
        auto* pools = manager->AddComponent<ObjectPoolingManager>();
        pools->ObjectPools.resize(1);
        pools->ObjectPools[0].poolObjectPrefab = templ;
        manager->SetActive(true);
        return effect;
    }

    template <class E>
    E* Take(E& templ) {
        return ObjectPoolingManager::Instance()->GetObjectFromPoolAs<E>(templ);
    }

    // Compares by pointer identity, so it finds this exact effect instance and not merely one of
    // the same kind.
    static bool IsListed(const Damageable& d, const StatusEffect* e) {
        const auto& list = d.ActiveStatusEffects();
        return std::find(list.begin(), list.end(), e) != list.end();
    }


    // GoogleTest constructs a new fixture for each test, so every test starts with its own
    // runtime.
    engine::Runtime rt;
};

TEST_F(StatusEffectTest, DefaultsApplyFiveTimesOverOneSecondThenUnregisterAndReturnToThePool) {
    auto* templ = MakePool<StatusEffectContinuousDamage>();
    // Initialize gets no damage argument below, so the 2 per hit has to come from the template:
    // five hits take 100 down to 90.
    templ->_damage = 2;
    Damageable* target = MakeTarget(100);
    StatusEffectContinuousDamage* effect = Take(*templ);
    ASSERT_NE(effect, nullptr);
    int hits = 0;
    // The lambda holds a reference to a local, so every frame that can raise the event must run
    // within this test body.
    target->OnGotHit.Subscribe([&hits](float) { ++hits; });
    effect->Initialize(templ, target);
    EXPECT_EQ(effect->Prefab(), templ);
    rt.Frame(kFrame);
    EXPECT_TRUE(IsListed(*target, effect));
    for (int i = 0; i < 30; ++i) rt.Frame(kFrame);  // 1.5 s of 50 ms frames
    EXPECT_EQ(hits, 5);
    EXPECT_FLOAT_EQ(target->CurrentHealth(), 100 - 5 * 2);
    EXPECT_FALSE(IsListed(*target, effect));
    EXPECT_FALSE(effect->IsRunning());
    EXPECT_TRUE(effect->GetGameObject().IsActiveSelf()) << "kept 1.5 s for trailing particles";
    // Two more seconds bring the total to about 3.55 s, past the 1 s effect plus its 1.5 s of
    // trailing time.
    for (int i = 0; i < 40; ++i) rt.Frame(kFrame);
    EXPECT_FALSE(effect->GetGameObject().IsActiveSelf()) << "back in its pool";
}

TEST_F(StatusEffectTest, FourHitsOfFiveKillATwentyHealthTargetAndTheEffectEndsOnTheNextFrame) {
    auto* templ = MakePool<StatusEffectContinuousDamage>();
    Damageable* target = MakeTarget(20);
    StatusEffectContinuousDamage* effect = Take(*templ);
    effect->totalDuration = 10;  // would run long; the death ends it
    effect->Initialize(templ, target, 5);
    int frames = 0;
    // Four hits of 5 use up the 20 health. The 100-frame cap equals 5 s, half the effect's
    // duration, so the loop cannot hang and cannot outlast the effect.
    while (target->IsAlive() && frames < 100) {
        rt.Frame(kFrame);
        ++frames;
    }
    EXPECT_FLOAT_EQ(target->CurrentHealth(), 0);
    // The killing hit does not stop the effect in the same frame; it takes one more frame to end
    // and unregister.
    EXPECT_TRUE(effect->IsRunning());
    rt.Frame(kFrame);
    EXPECT_FALSE(effect->IsRunning());
    EXPECT_FALSE(IsListed(*target, effect));
}

TEST_F(StatusEffectTest, InitializingARunningEffectOnlyRenewsItsTime) {
    auto* templ = MakePool<StatusEffectContinuousDamage>();
    templ->_damage = 1;
    Damageable* target = MakeTarget(100);
    Damageable* other = MakeTarget(100);
    StatusEffectContinuousDamage* effect = Take(*templ);
    effect->Initialize(templ, target);
    for (int i = 0; i < 12; ++i) rt.Frame(kFrame);  // 0.6 s in
    // About 0.4 s remain here. The second call puts the time back to the full 1.0 s but ignores
    // the new target, so the effect stays bound to the first one.
    effect->Initialize(templ, other);
    EXPECT_EQ(effect->Target(), target);
    EXPECT_FLOAT_EQ(effect->DurationTimeLeft(), 1.0f);
    EXPECT_FALSE(IsListed(*other, effect));
}

TEST_F(StatusEffectTest, SlowDownScalesTheAgentWhileRunningAndRestoresIt) {
    auto* templ = MakePool<StatusEffectSlowDown>();
    Damageable* target = MakeTarget(100, true);
    auto* agent = target->GetGameObject().GetComponent<engine::NavMeshAgent>();
    StatusEffectSlowDown* effect = Take(*templ);
    effect->Initialize(templ, target);
    rt.Frame(kFrame);
    // The speeds scale separately: 3.5 falls to a tenth, 120 to a fifth.
    EXPECT_NEAR(agent->Speed(), 0.35f, 1e-5f);
    EXPECT_NEAR(agent->AngularSpeed(), 24.0f, 1e-4f);
    for (int i = 0; i < 30; ++i) rt.Frame(kFrame);
    EXPECT_FALSE(effect->IsRunning());
    EXPECT_FLOAT_EQ(agent->Speed(), 3.5f);
    EXPECT_FLOAT_EQ(agent->AngularSpeed(), 120.0f);
}

TEST_F(StatusEffectTest, SlowDownOnATargetWithoutAnAgentOnlyRegisters) {
    auto* templ = MakePool<StatusEffectSlowDown>();
    Damageable* target = MakeTarget(100);
    StatusEffectSlowDown* effect = Take(*templ);
    effect->Initialize(templ, target);
    rt.Frame(kFrame);
    EXPECT_TRUE(IsListed(*target, effect));
    for (int i = 0; i < 30; ++i) rt.Frame(kFrame);
    EXPECT_FALSE(IsListed(*target, effect));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

TEST_F(StatusEffectTest, AnEffectSwitchedOffWithItsTargetLeavesNoStaleEntry) {
    auto* templ = MakePool<StatusEffectContinuousDamage>();
    Damageable* target = MakeTarget(100);
    StatusEffectContinuousDamage* effect = Take(*templ);
    // Parenting the effect to the target makes it go inactive together with the target.
    effect->GetTransform().SetParent(&target->GetTransform());
    effect->Initialize(templ, target);
    rt.Frame(kFrame);
    ASSERT_TRUE(IsListed(*target, effect));
    target->GetGameObject().SetActive(false);  // e.g. the target's own pool takes it back
    // No frame runs after the deactivation, so stopping and unregistering must happen during
    // SetActive itself.
    EXPECT_FALSE(effect->IsRunning());
    EXPECT_FALSE(IsListed(*target, effect));
}

}  // namespace
