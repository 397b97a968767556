/*
 * Asks a fight strategy for its next action and checks how the answer changes as foes die, are
 * switched off or destroyed, and as the hero loses and regains health. Nothing here moves the
 * hero: its place is whatever At writes into the view, while its health is that of the real player
 * made in SetUp. The foe list is shared, filled by Foe and read by the strategy through a
 * callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bot/BotStrategyRegistry.h"
#include "bot/FightStrategy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/damageables/Damageable.h"
#include "game/damageables/HealthController.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"

using engine::Vector3;

namespace {

constexpr float kFrame = 0.02f;
// Away from every foe the tests place, so a walk here cannot be mistaken for a walk to a foe.
const Vector3 kSafe(-10, 0, -10);

// A hero at the origin with 100 health, and foes placed by the test.
class FightStrategyTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* gm = rt.CreateObject("Game Manager")->AddComponent<game::GameManager>();
        engine::GameObject* hero = rt.CreateObject("Hero");
        hero->AddComponent<game::HealthController>()->maxHealth = 100;
        player = hero->AddComponent<game::Player>();
        gm->Player = player;
        rt.Frame(kFrame);
    }

    // The runtime owns the foe; the list keeps a bare pointer. A test that destroys a foe must
    // also take it off the list before it asks the strategy again.
    game::Damageable* Foe(const std::string& name, const Vector3& at) {
        engine::GameObject* object = rt.CreateObject(name);
        object->GetTransform().SetPosition(at);
        object->AddComponent<game::HealthController>()->maxHealth = 10;
        game::Damageable* foe = object->AddComponent<game::Damageable>();
        foes.push_back(foe);
        return foe;
    }

    // The callback copies the list as it stands when called, so later changes reach the strategy.
    // It captures the fixture, which must outlive the strategy.
    bot::FightStrategy Strategy() {
        return bot::FightStrategy([this] { return foes; }, kSafe, "the test's foes");
    }

    static bot::BotView At(const Vector3& hero) {
        bot::BotView view;
        view.heroPosition = hero;
        view.deltaSeconds = kFrame;
        return view;
    }

    engine::Runtime rt;
    game::Player* player = nullptr;
    std::vector<game::Damageable*> foes;
};

TEST_F(FightStrategyTest, GoesForTheNearestLivingActiveFoeAndStandsToStrikeItInReach) {
    // Dead at distance 1 and Away at 2 are both closer than Near at 5, so choosing Near shows that
    // each was passed over.
    game::Damageable* dead = Foe("Dead", Vector3(1, 0, 0));
    game::Damageable* away = Foe("Away", Vector3(0, 0, 2));
    game::Damageable* near = Foe("Near", Vector3(5, 0, 0));
    game::Damageable* far = Foe("Far", Vector3(8, 0, 0));
    rt.Frame(kFrame);
    dead->KillForcefully();
    away->GetGameObject().SetActive(false);
    bot::FightStrategy fight = Strategy();

    bot::BotAction action = fight.NextAction(At(Vector3(0)));
    ASSERT_EQ(action.kind, bot::BotAction::Kind::Walk);
    EXPECT_EQ(action.point, near->GetTransform().Position());
    // A stop radius as wide as the strike range could halt the hero just out of reach.
    EXPECT_LT(action.radius, bot::FightStrategy::kStrikeRange);

    // In reach: it stands, since walking would cancel the strike.
    action = fight.NextAction(At(Vector3(4.2f, 0, 0)));
    EXPECT_EQ(action.kind, bot::BotAction::Kind::Stand);
    EXPECT_NE(action.what.find("Near"), std::string::npos);

    // Near stays on the list though dead. Far is 3.8 away from x 4.2, so the hero has to walk
    // again.
    near->KillForcefully();
    action = fight.NextAction(At(Vector3(4.2f, 0, 0)));
    ASSERT_EQ(action.kind, bot::BotAction::Kind::Walk);
    EXPECT_EQ(action.point, far->GetTransform().Position());

    rt.Destroy(&far->GetGameObject());
    rt.Frame(kFrame);
    foes.erase(std::remove(foes.begin(), foes.end(), far), foes.end());
    // The list still holds two dead foes and an inactive one: Done does not need an empty list.
    EXPECT_EQ(fight.NextAction(At(Vector3(4.2f, 0, 0))).kind, bot::BotAction::Kind::Done);
}

TEST_F(FightStrategyTest, FallsBackBelowAThirdOfItsHealthAndFightsAgainOnceHealed) {
    Foe("Raider", Vector3(3, 0, 0));
    rt.Frame(kFrame);
    bot::FightStrategy fight = Strategy();
    player->GetHit(65, nullptr);  // 35 left: still fighting
    EXPECT_EQ(fight.NextAction(At(Vector3(0))).point, Vector3(3, 0, 0));
    player->GetHit(10, nullptr);  // 25 left
    bot::BotAction action = fight.NextAction(At(Vector3(0)));
    EXPECT_TRUE(fight.IsRetreating());
    ASSERT_EQ(action.kind, bot::BotAction::Kind::Walk);
    EXPECT_EQ(action.point, kSafe);
    // Healing to half is not enough to go back.
    player->GetComponent<game::HealthController>()->IncreaseHealth(25);
    EXPECT_EQ(fight.NextAction(At(kSafe)).point, kSafe);
    // 25 + 25 + 35 makes 85 of 100. The level that ends a retreat is thus pinned only to somewhere
    // above 50 and up to 85.
    player->GetComponent<game::HealthController>()->IncreaseHealth(35);
    action = fight.NextAction(At(kSafe));
    EXPECT_FALSE(fight.IsRetreating());
    EXPECT_EQ(action.point, Vector3(3, 0, 0));
}

TEST_F(FightStrategyTest, AHeroThatDoesNotHealFightsOnAfterAWhileAtTheSafePoint) {
    Foe("Raider", Vector3(3, 0, 0));
    rt.Frame(kFrame);
    bot::FightStrategy fight = Strategy();
    player->GetHit(90, nullptr);
    // No runtime frame runs in the loop; time passes only as the 0.02 s in each view. The cap of
    // 10000 calls, 200 s, keeps a hero that never gives up waiting from hanging the test.
    int frames = 0;
    while (fight.NextAction(At(kSafe)).point == kSafe && frames < 10000) ++frames;
    EXPECT_NEAR(frames * kFrame, bot::FightStrategy::kMaxRetreatWait, 0.1f);
}

TEST(FightStrategyRows, EveryCombatQuestTypeHasARow) {
    const std::vector<std::string> names = bot::BotStrategyRegistry::Standard().TypeNames();
    for (const char* type : {"QDefeatAttackers", "QDefeatTargets", "QCompleteEnemyWave",
                             "QInvadersEscaping", "QGoBackTown", "QEscortingToVillagers"})
        EXPECT_NE(std::find(names.begin(), names.end(), type), names.end()) << type;
}

}  // namespace
