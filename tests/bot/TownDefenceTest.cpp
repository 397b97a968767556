#include <gtest/gtest.h>

#include <algorithm>

#include "bot/TownDefence.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/damageables/Damageable.h"
#include "game/enemy_wave/Enemy.h"
#include "tests/support/WaveTown.h"

using engine::Vector3;
using testing_game::WaveTown;

namespace {

// A raider put down by the test: a landing party's member marches on the
// tower; one left idle stands where it is.
game::Enemy* PutDownRaider(WaveTown& town, const Vector3& at, bool isMarching) {
    engine::GameObject* copy = town.rt.Instantiate(town.raider->GetGameObject(), at,
                                                   engine::Quaternion(1, 0, 0, 0));
    copy->SetActive(true);
    auto* enemy = copy->GetComponent<game::Enemy>();
    if (isMarching) enemy->Initialize(town.tower->GetDamageable(), false);
    return enemy;
}

bool Has(const std::vector<game::Damageable*>& list, const game::Damageable* d) {
    return std::find(list.begin(), list.end(), d) != list.end();
}

// The town is under attack while a wave runs or a landing party near the
// tower marches on it; an idle raider or a party far off is no attack.
TEST(TownDefenceTest, TheWaveAndALandingPartyNearTheTowerAreTheTownsAttackers) {
    WaveTown town;
    EXPECT_TRUE(bot::TownDefence::Attackers().empty()) << "nothing attacks yet";
    game::Enemy* landed = PutDownRaider(town, Vector3(10, 0, 0), true);
    game::Enemy* idle = PutDownRaider(town, Vector3(0, 0, 12), false);
    game::Enemy* far = PutDownRaider(town, Vector3(0, 0, bot::TownDefence::kTownRadius + 20), true);
    town.Run(0.1f);
    std::vector<game::Damageable*> attackers = bot::TownDefence::Attackers();
    EXPECT_TRUE(Has(attackers, landed));
    EXPECT_FALSE(Has(attackers, idle));
    EXPECT_FALSE(Has(attackers, far));

    town.waves->StartANewWave(0, false);
    ASSERT_TRUE(town.RunUntil(5, [&] { return town.waves->IsWaveStarted(); }));
    attackers = bot::TownDefence::Attackers();
    for (game::Enemy* e : town.WaveEnemies()) EXPECT_TRUE(Has(attackers, e)) << "wave member";
    landed->KillForcefully();
    town.Run(0.1f);
    EXPECT_FALSE(Has(bot::TownDefence::Attackers(), landed)) << "the fallen are no attackers";
}

}  // namespace
