/*
 * Runs the installed bot inside an engine runtime and checks when a run goes on, ends or counts as
 * stuck, and what it then reports. The fixture keeps a small chain record that a source hands to
 * the bot, so a test steers the bot by editing that record between stretches of frames. For the
 * quest it sees, the bot gets a strategy from the registry, and the strategy's action turns into
 * stick input and status text. An edit to the record shows its effect only once further frames
 * have run.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "bot/PlayBot.h"
#include "bot/StandStrategy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputService.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/damageables/HealthController.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"

using engine::Vector3;

namespace {

// A quarter of a second is exact in binary, so 236 frames add up to exactly 59 s and the checks on
// either side of the 60 s limit see no rounding drift.
constexpr float kFrame = 0.25f;

// A chain the test writes: the quest the bot sees now, and whether the chain
// has ended.
struct ScriptedChain {
    // Empty means the gap between two quests, which is not the same as a finished chain.
    std::optional<bot::QuestTarget> quest;
    bool isFinished = false;
};

class ScriptedSource final : public bot::QuestSource {
public:
    explicit ScriptedSource(ScriptedChain& chain) : _chain(chain) {}
    bool IsChainFinished() override { return _chain.isFinished; }
    std::optional<bot::QuestTarget> Current() override { return _chain.quest; }

private:
    // A reference, not a copy: with a copy, edits a test makes to its chain would not reach the
    // bot.
    ScriptedChain& _chain;
};

bot::QuestTarget Quest(int no, const char* type) {
    bot::QuestTarget q;
    q.questNo = no;
    q.typeName = type;
    return q;
}

// Walks to a fixed point: (5, 0, 0) on a path the test gives.
class WalkEast final : public bot::BotStrategy {
public:
    // The view is ignored, so the goal stays the same wherever the hero stands. The text is what
    // What() gives back while this strategy is in charge.
    bot::BotAction NextAction(const bot::BotView&) override {
        return bot::BotAction::Walk({5, 0, 0}, 0.5f, "walking east");
    }
};

// The bot in a runtime with a hero that stands whatever the stick says (only
// what the bot feeds and says is looked at), a chain the test scripts and a registry of test rows
// that count how often each is made.
class PlayBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        engine::GameObject* gmObject = rt.CreateObject("Game Manager");
        gm = gmObject->AddComponent<game::GameManager>();
        engine::GameObject* hero = rt.CreateObject("Hero");
        // Inactive until its components are on it, so the hero comes into play complete rather
        // than part by part.
        hero->SetActive(false);
        hero->GetTransform().SetPosition(Vector3(1, 0, 2));
        hero->AddComponent<engine::SphereCollider>();
        hero->AddComponent<game::HealthController>();
        gm->Player = hero->AddComponent<game::Player>();
        // Without ground below, the edge check keeps it where it stands.
        hero->AddComponent<game::PlayerMovement>();
        hero->SetActive(true);

        bot::BotStrategyRegistry registry;
        registry.Add("TestStand", [this](const bot::QuestTarget&, const bot::BotView&) {
            ++made["TestStand"];
            return std::make_unique<bot::StandStrategy>("guarding the gate");
        });
        registry.Add("TestWalk", [this](const bot::QuestTarget&, const bot::BotView&) {
            ++made["TestWalk"];
            return std::make_unique<WalkEast>();
        });
        // The route is complete and has just two corners, start and goal, so the next corner to
        // steer for is the goal itself.
        const auto straight = [](const Vector3& from, const Vector3& to) {
            engine::NavPath path;
            path.status = engine::NavPathStatus::Complete;
            path.corners = {from, to};
            return path;
        };
        playBot = &bot::PlayBot::Install(rt, std::make_unique<ScriptedSource>(chain),
                                         std::move(registry), straight);
    }
    void Run(float seconds) {
        // Adding a half rounds to the nearest whole number of frames, and the loop ends early once
        // the bot has asked to quit.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f) && !rt.IsQuitRequested(); ++i)
            rt.Frame(kFrame);
    }

    engine::Runtime rt;
    game::GameManager* gm = nullptr;
    ScriptedChain chain;
    std::map<std::string, int> made;
    bot::PlayBot* playBot = nullptr;
};

// The expected line is matched in full: its position is the one set in SetUp and its last words
// are the text of the TestStand row, so changing either there breaks this test.
TEST_F(PlayBotTest, AMinuteWithoutProgressStopsTheRunWithOneLine) {
    chain.quest = Quest(2, "TestStand");
    Run(59);
    EXPECT_EQ(playBot->GetOutcome(), bot::PlayBot::Outcome::Playing);
    EXPECT_FALSE(rt.IsQuitRequested());
    Run(2);
    EXPECT_EQ(playBot->GetOutcome(), bot::PlayBot::Outcome::Stuck);
    EXPECT_TRUE(rt.IsQuitRequested());
    const std::string line =
        "Bot stuck: no progress for 60 s of game time on quest 2, hero at (1.0, 0.0, 2.0), "
        "while guarding the gate";
    EXPECT_EQ(playBot->EndLine(), line);
    EXPECT_TRUE(engine::Log::Contains(line, engine::LogLevel::Error));
}

TEST_F(PlayBotTest, ProgressOnTheQuestHoldsTheStuckRuleOff) {
    chain.quest = Quest(0, "TestStand");
    for (int i = 0; i < 5; ++i) {
        // Each 40 s stretch is under the limit while the 200 s total is far over it, so the run
        // survives only if progress restarts the count.
        Run(40);
        chain.quest->progress += 1;
    }
    EXPECT_EQ(playBot->GetOutcome(), bot::PlayBot::Outcome::Playing) << "200 s with progress";
}

TEST_F(PlayBotTest, AQuestTypeWithoutARowIsNamedWhenTheBotIsStuck) {
    chain.quest = Quest(4, "QNoSuchType");
    Run(61);
    EXPECT_EQ(playBot->GetOutcome(), bot::PlayBot::Outcome::Stuck);
    EXPECT_NE(playBot->EndLine().find("finding no way to play quest type 'QNoSuchType'"),
              std::string::npos)
        << playBot->EndLine();
}

TEST_F(PlayBotTest, TheChainsEndEndsTheRun) {
    chain.quest = Quest(0, "TestStand");
    Run(1);
    chain.quest.reset();  // between two quests
    Run(1);
    EXPECT_EQ(playBot->GetOutcome(), bot::PlayBot::Outcome::Playing);
    chain.isFinished = true;
    Run(1);
    EXPECT_EQ(playBot->GetOutcome(), bot::PlayBot::Outcome::Finished);
    EXPECT_TRUE(rt.IsQuitRequested());
    EXPECT_TRUE(engine::Log::Contains("the quest chain has no further quest"));
}

TEST_F(PlayBotTest, EachQuestGetsTheStrategyOfItsTypeOnce) {
    chain.quest = Quest(0, "TestStand");
    Run(2);
    chain.quest = Quest(1, "TestWalk");
    Run(2);
    // Only the number changes here, so the second TestWalk is made because the quest is new, not
    // because its type is.
    chain.quest = Quest(2, "TestWalk");
    Run(2);
    EXPECT_EQ(made["TestStand"], 1);
    EXPECT_EQ(made["TestWalk"], 2) << "a new quest of the same type starts afresh";
    EXPECT_EQ(playBot->What(), "walking east");
}

TEST_F(PlayBotTest, AWalkPushesTheStickTowardThePathsNextCorner) {
    chain.quest = Quest(0, "TestWalk");
    rt.Frame(kFrame);
    rt.Frame(kFrame);  // what the bot fed in the last frame is read in this one
    const engine::Vector2 stick = engine::InputService::Current().GamepadStick();
    // From (1, 0, 2) to (5, 0, 0): world x and z straight onto the stick.
    EXPECT_NEAR(stick.x, 4 / std::sqrt(20.0f), 1e-4);
    EXPECT_NEAR(stick.y, -2 / std::sqrt(20.0f), 1e-4);

    chain.quest = Quest(1, "TestStand");
    rt.Frame(kFrame);
    rt.Frame(kFrame);
    EXPECT_EQ(engine::InputService::Current().GamepadStick(), engine::Vector2(0, 0))
        << "standing lets go of the stick";
}

}  // namespace

namespace {

TEST_F(PlayBotTest, AHeroThatNeverComesIsStuckToo) {
    // With no hero to read, the line falls back to position zero and says "before the first
    // quest", although the chain already offers quest 0.
    gm->Player = nullptr;
    chain.quest = Quest(0, "TestStand");
    Run(61);
    EXPECT_EQ(playBot->GetOutcome(), bot::PlayBot::Outcome::Stuck);
    EXPECT_NE(playBot->EndLine().find("before the first quest, hero at (0.0, 0.0, 0.0), while "
                                      "waiting for the hero to be in play"),
              std::string::npos)
        << playBot->EndLine();
}

}  // namespace
