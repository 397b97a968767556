/*
 * Steps a runtime by hand to check when two visibility gates hide their objects. One gate waits
 * for a quest manager to be ready, hides its object, and shows it again when the tutorial's end
 * quest completes; the other compares the saved level with a target as it is switched on. The
 * fixture builds the quest chain and the gated objects, and MakeChain has to run before
 * RunUntilReady, which reads the manager it stores.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/inventory/ItemData.h"
#include "game/managers/DataManager.h"
#include "game/quests/DoNotShowBeforeTargetLevel.h"
#include "game/quests/DoNotShowUntilTutorialEnd.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsManager.h"

using namespace game;

namespace {

constexpr float kFrame = 0.02f;

// A quest chain of two quests; the first, which carries a prize, may be the
// tutorial's last.
class TutorialGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        prize.ID = "Wood";
    }

    // The root stays off until the quests, the prize and tutorialEndQuest are in place, so the
    // manager first becomes active with a finished chain. Without a tutorial, tutorialEndQuest
    // keeps its default.
    void MakeChain(bool hasTutorial) {
        engine::GameObject* object = rt.CreateObject("Quests");
        object->SetActive(false);
        quests = object->AddComponent<QuestsManager>();
        first = rt.CreateObject("First", &object->GetTransform())->AddComponent<Quest>();
        first->PrizeItemData = &prize;
        first->PrizeValue = 1;
        rt.CreateObject("Second", &object->GetTransform())->AddComponent<Quest>();
        if (hasTutorial) quests->tutorialEndQuest = first;
        object->SetActive(true);
    }

    // The gate is added while the object is off, so its check cannot begin before the last
    // SetActive. With isActive false it has not begun at all on return.
    engine::GameObject* MakeGated(const std::string& name, bool isActive = true) {
        engine::GameObject* object = rt.CreateObject(name);
        object->SetActive(false);
        object->AddComponent<DoNotShowUntilTutorialEnd>();
        object->SetActive(isActive);
        return object;
    }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) rt.Frame(kFrame);
    }
    void RunUntilReady() {
        // The limit of 20 frames turns a manager that stays unready into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 20 && !quests->IsReady(); ++i) rt.Frame(kFrame);
        ASSERT_TRUE(quests->IsReady());
        Run(2);  // the gates' own check ends the frame after
    }

    engine::Runtime rt;
    // The first quest is given this item's address, so it has to outlive MakeChain.
    ItemData prize;
    QuestsManager* quests = nullptr;
    Quest* first = nullptr;
};

TEST_F(TutorialGateTest, LevelWithoutTutorialEndQuestKeepsItVisible) {
    MakeChain(false);
    engine::GameObject* gated = MakeGated("Market");
    RunUntilReady();
    EXPECT_TRUE(gated->GetComponent<DoNotShowUntilTutorialEnd>()->IsStarted());
    EXPECT_TRUE(gated->IsActiveSelf());
    gated->SetActive(false);
    gated->SetActive(true);
    EXPECT_TRUE(gated->IsActiveSelf()) << "switched on again later";
}

TEST_F(TutorialGateTest, HiddenUntilTheTutorialsLastQuestCompletesBeforeItsPrizeIsClaimed) {
    MakeChain(true);
    engine::GameObject* gated = MakeGated("Market");
    EXPECT_TRUE(gated->IsActiveSelf()) << "nothing decided before the manager is ready";
    RunUntilReady();
    EXPECT_FALSE(gated->IsActiveSelf());

    // No frame runs before the next check, so the gate must hide the object within this call.
    gated->SetActive(true);
    EXPECT_FALSE(gated->IsActiveSelf()) << "something switching it on early is undone at once";

    ASSERT_EQ(quests->CurrentQuest(), first);
    quests->CurrentQuestCompleted();
    EXPECT_TRUE(gated->IsActiveSelf()) << "shown at the completion, with the prize still unclaimed";
    EXPECT_FALSE(gated->GetComponent<DoNotShowUntilTutorialEnd>()->IsWaitingForTutorialEnd());
    gated->SetActive(false);
    gated->SetActive(true);
    EXPECT_TRUE(gated->IsActiveSelf()) << "shown for good";
}

TEST_F(TutorialGateTest, GateFirstActivatedLongAfterTheStartStillHides) {
    MakeChain(true);
    engine::GameObject* gated = MakeGated("Late", false);
    RunUntilReady();
    // 200 frames of 0.02 s are 4 s, long after the manager became ready.
    Run(200);
    gated->SetActive(true);
    EXPECT_TRUE(gated->IsActiveSelf()) << "its check runs from its own first frame";
    Run(3);
    EXPECT_FALSE(gated->IsActiveSelf());
    quests->CurrentQuestCompleted();
    EXPECT_TRUE(gated->IsActiveSelf());
}

TEST_F(TutorialGateTest, GateSwitchedOffWhileItsCheckWaitsChecksAgainWhenShown) {
    MakeChain(true);
    engine::GameObject* gated = MakeGated("Interrupted");
    Run(1);
    gated->SetActive(false);  // stops the waiting check
    RunUntilReady();
    gated->SetActive(true);
    Run(3);
    EXPECT_FALSE(gated->IsActiveSelf());
    quests->CurrentQuestCompleted();
    EXPECT_TRUE(gated->IsActiveSelf());
}

TEST(TargetLevelGateTest, HidesBelowItsLevel) {
    struct Case {
        int savedLevel;
        bool isShown;
    };
    // With a target of 2, level 1 hides and level 2 already shows, so the target itself counts as
    // reached.
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.savedLevel));
        engine::Runtime rt;
        DataManager::SetCurrentLevelIndex(c.savedLevel);
        engine::GameObject* object = rt.CreateObject("Dock");
        object->SetActive(false);
        // The target must be set before the object is switched on, because that is when the gate
        // compares.
        object->AddComponent<DoNotShowBeforeTargetLevel>()->targetLevel = 2;
        object->SetActive(true);
        EXPECT_EQ(object->IsActiveSelf(), c.isShown);
        // Decided again at every switch-on.
        DataManager::SetCurrentLevelIndex(2);
        object->SetActive(true);
        EXPECT_TRUE(object->IsActiveSelf());
        DataManager::SetCurrentLevelIndex(1);
        // The object is on at this point, so it has to go off first for the next call to be a real
        // switch-on.
        object->SetActive(false);
        object->SetActive(true);
        EXPECT_FALSE(object->IsActiveSelf());
    }
}

}  // namespace
