#include <gtest/gtest.h>

#include "bot/EscortStrategy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/npc/Villager.h"

namespace {

// Where the villager stands decides the hero's next move: lead on while it
// keeps up, wait while it catches up, go back for it when it is far off
// (still where it was found, or left outside a room), stand at the point.
TEST(EscortStrategyTest, LeadsWaitsOrGoesBackByHowFarTheVillagerIs) {
    engine::Runtime rt;
    engine::GameObject* object = rt.CreateObject("Miner");
    object->SetActive(false);  // only its place is read
    game::Villager* miner = object->AddComponent<game::Villager>();
    const engine::Vector3 point(50, 0, 0);
    bot::EscortStrategy escort(point, 2, miner);
    struct Case {
        float villagerX;
        float heroX;
        bot::BotAction::Kind kind;
        float towardX;
    };
    for (const Case c :
         {Case{1, 0, bot::BotAction::Kind::Walk, 50}, Case{-6, 0, bot::BotAction::Kind::Walk, 50},
          Case{-12, 0, bot::BotAction::Kind::Stand, 0},
          Case{-30, 0, bot::BotAction::Kind::Walk, -30},
          Case{45, 49, bot::BotAction::Kind::Stand, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << "villager at " << c.villagerX << ", hero at " << c.heroX);
        object->GetTransform().SetPosition({c.villagerX, 0, 0});
        bot::BotView view;
        view.heroPosition = {c.heroX, 0, 0};
        const bot::BotAction action = escort.NextAction(view);
        EXPECT_EQ(action.kind, c.kind) << action.what;
        if (c.kind == bot::BotAction::Kind::Walk) {
            EXPECT_FLOAT_EQ(action.point.x, c.towardX);
        }
    }
}

}  // namespace
