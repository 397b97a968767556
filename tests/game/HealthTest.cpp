/*
 * Exercises damage, revival, regain and the health bar by running small scenes in a real engine
 * Runtime. Make builds an inactive object, fills in its health settings and then activates it;
 * hits go in through Damageable, and results are read back from it, from the HealthController or
 * from the bar. Time moves when a test steps frames through the Runtime, so state checked straight
 * after a call shows what that call did by itself. Count adds a listener that records hit
 * notifications.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/damageables/Character.h"
#include "game/damageables/Damageable.h"
#include "game/damageables/HealthController.h"
#include "game/damageables/HealthUIManager.h"

namespace {

using game::Character;
using game::Damageable;
using game::HealthController;

class HealthTest : public ::testing::Test {
protected:
    // The pointers refer to objects made through rt and are not deleted here. Make sets these
    // three; the tallies keep their zero defaults.
    struct Target {
        engine::GameObject* object;
        Damageable* damageable;
        HealthController* health;
        int hits = 0;
        float lastDamage = 0;
    };

    // Configured before it wakes, as content would be.
    template <class D = Damageable>
    Target Make(float maxHealth, bool isCanDoHealthRegain = false) {
        engine::GameObject* go = rt.CreateObject("Target");
        go->SetActive(false);
        go->AddComponent<engine::SphereCollider>();
        auto* health = go->AddComponent<HealthController>();
        health->maxHealth = maxHealth;
        health->isCanDoHealthRegain = isCanDoHealthRegain;
        auto* damageable = go->AddComponent<D>();
        go->SetActive(true);
        return {go, damageable, health};
    }

    // The listener keeps a reference to t, so t must stay in scope, at the same address, for as
    // long as hits can arrive.
    void Count(Target& t) {
        t.damageable->OnGotHit.Subscribe([&t](float damage) {
            ++t.hits;
            t.lastDamage = damage;
        });
    }

    static bool IsColliderOn(const Target& t) {
        return t.object->GetComponent<engine::SphereCollider>()->IsEnabled();
    }

    // The argument is a point on the engine clock, not a duration. The last frame may overshoot it
    // by up to one 0.1 s step, and a time already reached runs no frame.
    void RunUntil(float time) {
        while (engine::Time::TimeSinceStart() < time) rt.Frame(0.1f);
    }

    engine::Runtime rt;
};

TEST_F(HealthTest, OverkillGoesBelowZeroAndReviveRestoresFullHealth) {
    Target t = Make(20);
    t.damageable->GetHit(30, nullptr);
    EXPECT_FLOAT_EQ(t.damageable->CurrentHealth(), -10);
    EXPECT_FALSE(t.damageable->IsAlive());
    EXPECT_FALSE(t.damageable->IsTargetable());
    EXPECT_FALSE(IsColliderOn(t)) << "the dead drop out of proximity queries";
    t.damageable->Revive();
    EXPECT_FLOAT_EQ(t.damageable->CurrentHealth(), 20);
    EXPECT_TRUE(t.damageable->IsMaxHealth());
    EXPECT_TRUE(IsColliderOn(t));
}

TEST_F(HealthTest, HitsOnTheDeadChangeNothingButStillNotify) {
    Target t = Make(20);
    Count(t);
    t.damageable->GetHit(25, nullptr);
    t.damageable->GetHit(7, nullptr);
    // 20 - 25 = -5, and the 7 is not taken off as well, which would give -12.
    EXPECT_FLOAT_EQ(t.damageable->CurrentHealth(), -5);
    EXPECT_EQ(t.hits, 2);
    EXPECT_FLOAT_EQ(t.lastDamage, 7);
}

TEST_F(HealthTest, RaisingTheMaximumKeepsTheHealthFraction) {
    Target t = Make(100);
    t.damageable->GetHit(60, nullptr);
    t.damageable->SetMaxHealth(150);
    // 40 of 100 is left, a fraction of 0.4, so the new maximum gives 0.4 * 150 = 60.
    EXPECT_FLOAT_EQ(t.damageable->CurrentHealth(), 60);
    EXPECT_FLOAT_EQ(t.damageable->MaxHealth(), 150);
    EXPECT_FLOAT_EQ(t.damageable->DefaultMaxHealth(), 100);
    // The addition counts from the next write of the maximum on.
    t.health->MaxHealthAddition = 50;
    EXPECT_FLOAT_EQ(t.damageable->MaxHealth(), 150);
    t.health->SetMaxHealth(150);
    // The new maximum is 150 + 50 = 200, and the same fraction gives 0.4 * 200 = 80.
    EXPECT_FLOAT_EQ(t.damageable->MaxHealth(), 200);
    EXPECT_FLOAT_EQ(t.damageable->CurrentHealth(), 80);
}

TEST_F(HealthTest, KillForcefullyKillsOnceAndOnlyTheLiving) {
    Target t = Make(40);
    Count(t);
    t.damageable->KillForcefully();
    EXPECT_TRUE(t.damageable->IsKilledForcefully());
    EXPECT_FALSE(t.damageable->IsAlive());
    EXPECT_EQ(t.hits, 1);
    // The forced kill reports ten times the maximum of 40. Unlike GetHit on the dead, a second
    // call raises no event.
    EXPECT_FLOAT_EQ(t.lastDamage, 400);
    t.damageable->KillForcefully();
    EXPECT_EQ(t.hits, 1);

    Target other = Make(40);
    other.damageable->GetHit(50, nullptr);
    other.damageable->KillForcefully();
    EXPECT_FALSE(other.damageable->IsKilledForcefully()) << "already dead by ordinary damage";
}

TEST_F(HealthTest, FrozenCharacterIsNotTargetable) {
    Target t = Make<Character>(10);
    auto* character = static_cast<Character*>(t.damageable);
    EXPECT_TRUE(character->IsTargetable());
    // Health stays full here, so the loss of targetability comes from the movement switch alone.
    character->SetIsCanMove(false);
    EXPECT_FALSE(character->IsTargetable());
    EXPECT_TRUE(character->IsMaxHealth());
}

TEST_F(HealthTest, RegainStartsOnlyAfterTheDelay) {
    Target t = Make(100, true);
    Target still = Make(100, false);
    // By 10 s more than the 5 s delay has gone by since the start, so the wait checked below must
    // count from the hit.
    RunUntil(10);
    t.damageable->GetHit(50, nullptr);
    still.damageable->GetHit(50, nullptr);
    const float hitTime = t.health->LastHealthDecreasedTime();
    // The time is tested before the frame, so the frame that crosses the delay is the last one
    // run, and its gain is already in when the loop ends.
    while (engine::Time::TimeSinceStart() <= hitTime + 5) {
        EXPECT_FLOAT_EQ(t.damageable->CurrentHealth(), 50)
            << "at " << engine::Time::TimeSinceStart();
        rt.Frame(0.1f);
    }
    // The first frame past the delay regains max * speed * frame time.
    EXPECT_NEAR(t.damageable->CurrentHealth(), 51, 1e-3f);
    // At 1 point per 0.1 s frame the missing 49 take about 4.9 s, so running to 40 s would show
    // health passing the maximum if nothing capped it.
    RunUntil(40);
    EXPECT_FLOAT_EQ(t.damageable->CurrentHealth(), 100) << "capped at the maximum";
    EXPECT_FLOAT_EQ(still.damageable->CurrentHealth(), 50) << "no regain without the switch";
}

// Health gained over one frame once regain is running.
float RegainStep(engine::Runtime& rt, HealthController& h) {
    const float before = h.CurrentHealth();
    rt.Frame(0.1f);
    return h.CurrentHealth() - before;
}

TEST_F(HealthTest, OneRegainSequenceAfterQuickReviveAndReEnable) {
    Target t = Make(100, true);
    rt.Frame(0.1f);
    // Death and revival inside one frame: the old sequence never saw the death.
    t.damageable->GetHit(150, nullptr);
    t.damageable->Revive();
    // Health goes 100, -50, 100, 50, which leaves room below the cap to measure the rate.
    t.damageable->GetHit(50, nullptr);
    RunUntil(engine::Time::TimeSinceStart() + 5.3f);
    EXPECT_NEAR(RegainStep(rt, *t.health), 1, 1e-3f) << "a second sequence would double the rate";

    // Deactivation stops the sequence; enabling the living object restarts it.
    t.object->SetActive(false);
    EXPECT_FALSE(t.health->IsRegainRunning());
    t.object->SetActive(true);
    EXPECT_TRUE(t.health->IsRegainRunning());
    // One frame after enabling is enough to gain, so the 5 s delay still counts from the last hit
    // and does not start over.
    EXPECT_NEAR(RegainStep(rt, *t.health), 1, 1e-3f);
    t.object->SetActive(false);
    t.object->SetActive(true);
    EXPECT_NEAR(RegainStep(rt, *t.health), 1, 1e-3f);

    // Death ends it; the first heal brings it back.
    t.damageable->GetHit(500, nullptr);
    // The sequence gets a frame in which to end after the death, whereas IncreaseHealth below
    // restarts it within the call.
    rt.Frame(0.1f);
    EXPECT_FALSE(t.health->IsRegainRunning());
    t.health->IncreaseHealth(10);
    EXPECT_TRUE(t.health->IsRegainRunning());
}

TEST_F(HealthTest, HealthBarShowsZeroAfterALethalHitAndFadesOut) {
    engine::GameObject* bar = rt.CreateObject("Health Bar");
    auto* ui = bar->AddComponent<game::HealthUIManager>();
    ui->canvasGroup = bar->AddComponent<engine::CanvasGroup>();
    ui->healthBarSlider =
        rt.CreateObject("Fill", &bar->GetTransform())->AddComponent<engine::Image>();
    ui->healthText = rt.CreateObject("Text", &bar->GetTransform())->AddComponent<engine::Text>();

    // Built by hand because the bar must be attached before activation, and Make has no parameter
    // for it.
    engine::GameObject* go = rt.CreateObject("Target");
    go->SetActive(false);
    auto* health = go->AddComponent<HealthController>();
    health->maxHealth = 1500;
    health->healthUIManager = ui;
    auto* damageable = go->AddComponent<Damageable>();
    go->SetActive(true);
    EXPECT_EQ(ui->healthText->text, "1.5K");
    EXPECT_TRUE(ui->IsShowing());

    damageable->GetHit(499.5f, nullptr);
    EXPECT_EQ(ui->healthText->text, "1.0K");
    EXPECT_NEAR(ui->healthBarSlider->fillAmount, 1000.5f / 1500, 1e-5f);
    // Health is now 1000.5 - 1200 = -199.5, but the text and the fill stop at zero.
    damageable->GetHit(1200, nullptr);
    EXPECT_EQ(ui->healthText->text, "0");
    EXPECT_FLOAT_EQ(ui->healthBarSlider->fillAmount, 0);
    EXPECT_FALSE(ui->IsShowing());
    // IsShowing turns false within the hit, while the fade takes frames: 60 * 0.02 s = 1.2 s.
    for (int i = 0; i < 60; ++i) rt.Frame(0.02f);
    EXPECT_FLOAT_EQ(ui->canvasGroup->alpha, 0);

    damageable->Revive();
    EXPECT_EQ(ui->healthText->text, "1.5K");
    EXPECT_TRUE(ui->IsShowing());
}

}  // namespace
