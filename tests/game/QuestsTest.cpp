/*
 * Runs chains of quests through the real QuestsManager on an engine runtime and checks what
 * reaches the call journal, the saved preferences, the quest panel, the camera and the guide line.
 * QuestScene builds the surroundings, MakeChain adds the quests and wakes the manager, and the
 * tests then change progress and let simulated time pass with RunFor. Fixture tests inherit one
 * scene, while table tests build a fresh scene for each case. Anything that start-up must see,
 * such as saved numbers or quest points, has to be set before the manager's first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/camera/VirtualCamera.h"
#include "engine/world/physics/SphereCollider.h"
#include "engine/world/render/LineRenderer.h"
#include "game/dialogues/DialogueUI.h"
#include "game/interior/InteriorEntrance.h"
#include "game/interior/InteriorManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemData.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestReachPoint.h"
#include "game/quests/QuestReleatedObject.h"
#include "game/quests/QuestUI.h"
#include "game/ui/UITutorialHighlight.h"
#include "game/quests/QuestsManager.h"

using namespace game;

namespace {

constexpr float kFrame = 0.02f;

// A quest that writes each call of the manager into a shared journal.
class JournalQuest : public Quest {
public:
    // Not owned: it points at the scene's vector, which the quests of a chain share, so the
    // entries show the order of calls across quests. Null turns the notes off.
    std::vector<std::string>* journal = nullptr;
    engine::Event<> OnPoke;
    // Counts deliveries of OnPoke, so a handler subscribed twice would show as two for one raise.
    int pokes = 0;

    void Poke() { ++pokes; }

    // The base call comes first, so the entry tells that the real start has returned and not
    // merely that it was asked for.
    void OnQuestStarted() override {
        Quest::OnQuestStarted();
        Note("start");
    }
    void OnQuestEnded() override {
        Quest::OnQuestEnded();
        Note("end");
    }
    // Only notes the call; unlike the other three overrides it does not pass it on to Quest.
    void Prepare() override { Note("prepare"); }
    void ApplyResultsAfterGameLoad() override {
        Quest::ApplyResultsAfterGameLoad();
        Note("apply");
    }

private:
    // Gives entries such as "start 2". The number is read at the moment of the call, so it is the
    // chain number the manager has given by then, not the index in the test's own list.
    void Note(const char* what) {
        if (journal) journal->push_back(std::string(what) + " " + std::to_string(QuestNo()));
    }
};

// Settings of one quest for MakeChain. It stays an aggregate so that tests can write {1, false,
// true, 2.5f}, and the order of the fields is therefore part of its use: target, prize, active,
// wait. Values left out at the end take the defaults, so {3} is an active quest with target 3, no
// prize and a wait of one second.
struct QuestSpec {
    int target = 1;
    bool hasPrize = false;
    bool isActive = true;
    float wait = 1.0f;
};

// A play scene cut down to what the chain touches: a game manager with its
// camera, an inventory, the quest panel, and the quests manager whose quests
// are children of its object, created (and woken) last.
struct QuestScene {
    QuestScene() {
        // The log capture is reached through static calls and is not part of the scene. Without
        // this a "Quest:Start:1" from an earlier case could answer a later Logged check.
        engine::Log::ClearCapture();
        prize.ID = "Shell";
        prize.Icon = "gem";

        engine::GameObject* gmObject = rt.CreateObject("Game Manager");
        // Kept inactive until the camera parts below hang under it, so that they wake together
        // with both virtual cameras already assigned.
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<GameManager>();
        engine::GameObject* cameraRoot =
            rt.CreateObject("Camera Manager", &gmObject->GetTransform());
        camera = cameraRoot->AddComponent<CameraManager>();
        engine::GameObject* cameraObject =
            rt.CreateObject("Main Camera", &cameraRoot->GetTransform());
        cameraObject->AddComponent<engine::Camera>();
        brain = cameraObject->AddComponent<engine::CameraBrain>();
        // A blend of half a second. The waits in the camera tests are chosen around it, so a
        // longer blend would need longer waits there.
        brain->defaultBlendTime = 0.5f;
        camera->defaultVirtualCamera = rt.CreateObject("Follow Shot", &cameraRoot->GetTransform())
                                           ->AddComponent<engine::VirtualCamera>();
        engine::GameObject* templateShot =
            rt.CreateObject("Targeted Shot", &cameraRoot->GetTransform());
        camera->targetedVirtualCamera = templateShot->AddComponent<engine::VirtualCamera>();
        // Its own flag is cleared before the parents are activated, so this shot does not switch
        // on with them.
        templateShot->SetActive(false);
        gmObject->SetActive(true);

        engine::GameObject* inventoryObject = rt.CreateObject("Inventory");
        inventory = inventoryObject->AddComponent<InventoryManager>();

        engine::GameObject* panel = rt.CreateObject("Quest Panel");
        // Waking the panel binds the claim button, so the panel stays off until every field below
        // is filled.
        panel->SetActive(false);
        ui = panel->AddComponent<QuestUI>();
        ui->hideCanvasGroup = panel->AddComponent<engine::CanvasGroup>();
        engine::GameObject* label = rt.CreateObject("Label", &panel->GetTransform());
        ui->label = label;
        ui->labelHideCanvasGroup = label->AddComponent<engine::CanvasGroup>();
        ui->titleText =
            rt.CreateObject("Title", &label->GetTransform())->AddComponent<engine::Text>();
        ui->progressText =
            rt.CreateObject("Progress", &label->GetTransform())->AddComponent<engine::Text>();
        engine::GameObject* bar = rt.CreateObject("Bar", &label->GetTransform());
        ui->progressBarGroup = bar;
        ui->progressBarSlider = bar->AddComponent<engine::Slider>();
        ui->claimButton =
            rt.CreateObject("Quest Claim", &label->GetTransform())->AddComponent<engine::Button>();
        panel->SetActive(true);
    }

    // Builds the manager over the given quests and lets its start-up run.
    void MakeChain(const std::vector<QuestSpec>& specs, int tutorialEnd = -1,
                   bool isStarted = true) {
        // A negative tutorialEnd leaves tutorialEndQuest unset; otherwise it is an index into
        // specs. With isStarted false the manager is active on return but no frame has run, so a
        // test can still change quest fields or add objects before it calls RunUntilReady.
        engine::GameObject* root = rt.CreateObject("Quests Manager");
        // Nothing under the root wakes while it is being wired. The journal pointer above all must
        // be set before the first Prepare, or the early entries would be lost.
        root->SetActive(false);
        for (size_t i = 0; i < specs.size(); ++i) {
            engine::GameObject* object =
                rt.CreateObject("Quest " + std::to_string(i), &root->GetTransform());
            auto* quest = object->AddComponent<JournalQuest>();
            quest->journal = &journal;
            quest->TargetValue = specs[i].target;
            quest->CompleteWaitDurationWithoutPrize = specs[i].wait;
            quest->Title = "Quest " + std::to_string(i);
            if (specs[i].hasPrize) {
                quest->PrizeItemData = &prize;
                // Three items for each claim, which the inventory checks rely on: a prize granted
                // twice would read 6.
                quest->PrizeValue = 3;
            }
            // An inactive quest still goes into the quests vector, so indices there follow specs,
            // while QuestNo counts only the quests in the chain. With the middle one of three
            // inactive, quests[2] has number 1.
            object->SetActive(specs[i].isActive);
            quests.push_back(quest);
        }
        manager = root->AddComponent<QuestsManager>();
        line = rt.CreateObject("Guide Line", &root->GetTransform())
                   ->AddComponent<engine::LineRenderer>();
        manager->lineRenderer = line;
        if (tutorialEnd >= 0) manager->tutorialEndQuest = quests[static_cast<size_t>(tutorialEnd)];
        root->SetActive(true);
        if (isStarted) RunUntilReady();
    }

    // A hero the manager finds through the game manager.
    Player* MakeHero(const engine::Vector3& position) {
        engine::GameObject* hero = rt.CreateObject("Hero");
        hero->GetTransform().SetPosition(position);
        // Kept so that a test can hand it to a trigger by hand instead of moving bodies into
        // contact.
        heroCollider = hero->AddComponent<engine::SphereCollider>();
        auto* player = hero->AddComponent<Player>();
        gm->Player = player;
        return player;
    }
    engine::Transform* MakePoint(const char* name, const engine::Vector3& position) {
        engine::GameObject* point = rt.CreateObject(name);
        point->GetTransform().SetPosition(position);
        return &point->GetTransform();
    }
    // Camera visits queued or under way.
    size_t CameraVisits() const {
        // The flag can add only one, so the sum is right as long as no more than one visit is
        // under way outside the queue.
        return camera->WaitingTransitionCount() + (camera->IsHaveWaitingTransitions() ? 1u : 0u);
    }

    // Gives up after 100 frames, two simulated seconds, so a manager that never gets ready fails
    // the assertion instead of hanging the run. A failed ASSERT leaves only this function, and the
    // calling test carries on.
    void RunUntilReady() {
        for (int i = 0; i < 100 && !manager->IsReady(); ++i) rt.Frame(kFrame);
        ASSERT_TRUE(manager->IsReady());
    }
    void RunFor(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame. In float, 1.2 / 0.02 may come
        // out just under 60, and plain truncation would then run one frame too few.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }
    static bool Logged(const std::string& text) { return engine::Log::Contains(text); }
    // Asks for the current store on each call and keeps no reference, because a second scene
    // brings its own runtime and the current store changes with it.
    engine::PreferencesStore& Store() { return engine::Preferences::Current(); }

    // The first member, so it exists before the constructor body creates objects. The pointers
    // below refer to what was made through it, and the scene never deletes them.
    engine::Runtime rt;
    ItemData prize;
    GameManager* gm = nullptr;
    CameraManager* camera = nullptr;
    engine::CameraBrain* brain = nullptr;
    InventoryManager* inventory = nullptr;
    QuestUI* ui = nullptr;
    QuestsManager* manager = nullptr;
    engine::LineRenderer* line = nullptr;
    engine::SphereCollider* heroCollider = nullptr;
    std::vector<JournalQuest*> quests;
    std::vector<std::string> journal;
};

// gtest makes a new fixture object for each test, so no chain or journal carries over from one to
// the next. The table tests have a suite name of their own because gtest does not allow TEST and
// TEST_F in one suite.
class QuestsTest : public ::testing::Test, public QuestScene {};

// --- Start-up -------------------------------------------------------------------

TEST(QuestsTable, StartUpReplaysFinishedQuestsAndPreparesTheRest) {
    struct Case {
        const char* name;
        int savedProgress;
        std::vector<std::string> expected;
    };
    // With 2 saved as the chain position, quests 0 and 1 are finished. The quests from 2 on are
    // prepared first, then the finished ones are applied in order, and the current one comes last.
    // Progress 2 of 3 starts it; progress 3 of 3 ends it with no start entry before.
    const std::vector<Case> cases = {
        {"in progress",
         2,
         {"prepare 2", "prepare 3", "prepare 4", "apply 0", "apply 1", "start 2"}},
        // A saved progress at the target completes again and re-applies too.
        {"at target",
         3,
         {"prepare 2", "prepare 3", "prepare 4", "apply 0", "apply 1", "end 2", "apply 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuestScene s;
        // Written before MakeChain, since the manager takes up the saved position during its
        // start-up.
        s.Store().SetInt(QuestsManager::LastSavedQuestNoKey, 2);
        s.Store().SetInt(QuestsManager::LastSavedQuestProgressionKey, c.savedProgress);
        s.MakeChain({{3}, {3}, {3}, {3}, {3}});
        EXPECT_EQ(s.journal, c.expected);
        ASSERT_EQ(s.manager->CurrentQuest(), s.quests[2]);
        EXPECT_EQ(s.manager->CurrentProgression(), c.savedProgress);
        EXPECT_EQ(s.ui->progressText->text, std::to_string(c.savedProgress) + "/3");
        EXPECT_TRUE(s.manager->IsTargetQuestCompleted(s.quests[1]));
        // Holds for progress 3 of 3 as well: the answer follows the position in the chain, and
        // quest 2 is still the current one there.
        EXPECT_FALSE(s.manager->IsTargetQuestCompleted(s.quests[2]));
    }
}

TEST_F(QuestsTest, AnInactiveQuestIsNotInTheChainAndLaterNumbersShiftDown) {
    // The third value switches the middle quest off, which leaves a chain of two.
    MakeChain({{1}, {1, false, false}, {1}});
    ASSERT_EQ(manager->Quests().size(), 2u);
    EXPECT_EQ(manager->Quests()[1].Get(), quests[2]);
    EXPECT_EQ(quests[2]->QuestNo(), 1);
    // A quest outside the chain keeps -1, so it cannot be taken for the quest with number 0.
    EXPECT_EQ(quests[1]->QuestNo(), -1);
}

TEST_F(QuestsTest, AChainPositionPastTheEndLeavesNoCurrentQuestAndAnInactiveLabel) {
    // The only quest has number 0, so position 5 finds nothing to set up.
    Store().SetInt(QuestsManager::LastSavedQuestNoKey, 5);
    MakeChain({{2}});
    EXPECT_EQ(manager->CurrentQuest(), nullptr);
    EXPECT_FALSE(ui->label->IsActiveSelf());
    // Without a current quest the progress is dropped, and the saved position is not pulled back
    // into range.
    manager->SetQuestProgression(2);
    EXPECT_EQ(manager->CurrentProgression(), 0);
    EXPECT_EQ(Store().GetInt(QuestsManager::LastSavedQuestNoKey), 5);
}

// Switched off for testers, the chain prepares every quest (what they hide stays
// hidden), replays nothing, sets none up, and leaves the saved chain alone.
TEST_F(QuestsTest, AChainSwitchedOffPreparesItsQuestsAndSetsNoneUp) {
    // A chain that was on would apply quest 0 and start quest 1 from this position. The journal
    // below holds prepare entries alone, and quest 0 does not count as completed either.
    Store().SetInt(QuestsManager::LastSavedQuestNoKey, 1);
    QuestsManager::SetIsChainSwitchedOff(true);
    MakeChain({{2}, {2}, {2}});
    EXPECT_EQ(journal, (std::vector<std::string>{"prepare 0", "prepare 1", "prepare 2"}));
    EXPECT_EQ(manager->CurrentQuest(), nullptr);
    EXPECT_FALSE(manager->IsTargetQuestCompleted(quests[0]));
    // Tries both ways of moving a chain on, then waits longer than the default wait of one second,
    // so that a delayed continuation would show too.
    manager->SetQuestProgression(2);
    manager->CurrentQuestPrizeClaimed();
    RunFor(2);
    EXPECT_EQ(manager->CurrentQuest(), nullptr);
    EXPECT_EQ(Store().GetInt(QuestsManager::LastSavedQuestNoKey), 1);
}

// --- Progress -------------------------------------------------------------------

TEST_F(QuestsTest, ProgressRoundsUpIsSavedAtOnceAndShowsAboveTheTarget) {
    MakeChain({{5}, {5}});
    manager->SetQuestProgression(3);
    EXPECT_EQ(Store().GetInt(QuestsManager::LastSavedQuestProgressionKey), 3)
        << "saved on every change";
    // 3 + 0.2 is 3.2, which rounds up to 4, so even a small step counts as a whole one. The bar
    // then stands at 4 / 5 = 0.8.
    manager->IncreaseQuestProgression(0.2f);
    EXPECT_EQ(manager->CurrentProgression(), 4);
    EXPECT_EQ(Store().GetInt(QuestsManager::LastSavedQuestProgressionKey), 4);
    EXPECT_EQ(ui->progressText->text, "4/5");
    EXPECT_FLOAT_EQ(ui->progressBarSlider->Value(), 0.8f);
    // More than the target completes the quest and is neither cut back to 5 in the stored progress
    // nor in the text.
    manager->SetQuestProgression(7);
    EXPECT_TRUE(manager->IsCurrentQuestCompleted());
    EXPECT_EQ(ui->progressText->text, "7/5");
    manager->SetQuestProgression(1);
    EXPECT_EQ(manager->CurrentProgression(), 7) << "a completed quest ignores progress";
    // One end entry despite the further call, and no "start 1", because no frame has run since the
    // completion and the wait is still open.
    EXPECT_EQ(journal, (std::vector<std::string>{"prepare 0", "prepare 1", "start 0", "end 0"}));
}

TEST_F(QuestsTest, TheChainAndItsProgressSurviveARelaunch) {
    MakeChain({{1}, {3}, {3}});
    manager->SetQuestProgression(1);
    // Outlasts the default wait of one second, so quest 1 is current and its progress begins at 0
    // again. The increase then gives 2 of 3, a quest left half done.
    RunFor(1.2f);
    manager->IncreaseQuestProgression(2);
    ASSERT_EQ(manager->CurrentQuest(), quests[1]);

    std::vector<std::pair<std::string, int>> saved;  // read before the next runtime takes over
    for (const char* key :
         {QuestsManager::LastSavedQuestNoKey, QuestsManager::LastSavedQuestProgressionKey})
        saved.emplace_back(key, Store().GetInt(key));
    QuestScene relaunch;
    // The values are carried over by hand, so the relaunch rests on these two keys alone and not
    // on the rest of the first scene's state.
    for (const auto& [key, value] : saved) relaunch.Store().SetInt(key, value);
    relaunch.MakeChain({{1}, {3}, {3}});
    // The new scene has its own journal. Finished quest 0 is applied and not prepared, and
    // half-done quest 1 is started anew with its progress kept.
    EXPECT_EQ(relaunch.journal,
              (std::vector<std::string>{"prepare 1", "prepare 2", "apply 0", "start 1"}));
    EXPECT_EQ(relaunch.manager->CurrentQuest(), relaunch.quests[1]);
    EXPECT_EQ(relaunch.manager->CurrentProgression(), 2);
}

TEST_F(QuestsTest, TheLabelLooksFollowTheQuest) {
    // The three quests show the looks in turn: the first goes from Default to Complete, the second
    // hides the label, and the third has a prize and ends at Claim. Start-up is held back so that
    // HideDisplay is set before any quest is shown.
    MakeChain({{1}, {1, false, true, 1.0f}, {1, true}}, -1, false);
    quests[1]->HideDisplay = true;
    RunUntilReady();
    EXPECT_TRUE(ui->IsLabelShown());
    EXPECT_EQ(ui->GetLabelState(), QuestUI::LabelState::Default);
    manager->SetQuestProgression(1);
    EXPECT_EQ(ui->GetLabelState(), QuestUI::LabelState::Complete) << "no prize";
    RunFor(1.2f);
    ASSERT_EQ(manager->CurrentQuest(), quests[1]);
    EXPECT_FALSE(ui->IsLabelShown()) << "hidden display";
    manager->SetQuestProgression(1);
    RunFor(1.2f);
    ASSERT_EQ(manager->CurrentQuest(), quests[2]);
    EXPECT_TRUE(ui->IsLabelShown());
    manager->SetQuestProgression(1);
    EXPECT_EQ(ui->GetLabelState(), QuestUI::LabelState::Claim);
}

TEST_F(QuestsTest, TheProgressBarShowsOnlyForTargetsAboveOne) {
    // Targets on both sides of the limit: a single step has no part-way state to draw, while 4
    // does.
    MakeChain({{1}, {4}});
    EXPECT_FALSE(ui->progressBarGroup->IsActiveSelf());
    manager->SetQuestProgression(1);
    RunFor(1.2f);
    ASSERT_EQ(manager->CurrentQuest(), quests[1]);
    EXPECT_TRUE(ui->progressBarGroup->IsActiveSelf());
    EXPECT_EQ(ui->titleText->text, "Quest 1");
}

// --- Completion, claim, continuation --------------------------------------------

TEST(QuestsTable, AQuestWithoutPrizeContinuesAfterItsWaitAndSendsTheNextStart) {
    struct Case {
        float wait;
        bool isScreenBusy;  // a camera blend holds the set-up back
        // Whether "Quest:Start:1" is logged. It is sent when the next quest can be set up at once
        // and left out when the set-up has to wait.
        bool isStartSent;
    };
    for (const Case c :
         {Case{1.0f, false, true}, Case{2.5f, false, true}, Case{1.0f, true, false}}) {
        SCOPED_TRACE(testing::Message() << "wait " << c.wait << " busy " << c.isScreenBusy);
        QuestScene s;
        s.MakeChain({{1, false, true, c.wait}, {1}});
        s.manager->SetQuestProgression(1);
        EXPECT_TRUE(s.Logged("Quest:Complete:0"));
        // The checks bracket the end of the wait. For a wait of 1 second they fall at 0.9 seconds,
        // where position 0 is still saved, and at 1.1 seconds, where it is 1.
        s.RunFor(c.wait - 0.2f);
        if (c.isScreenBusy) {  // the camera starts blending just before the wait ends
            // The blend begins at 0.8 seconds and takes 0.5, so it is still running at 1.1 seconds
            // when the wait has ended. Started much earlier, it could be over too soon to hold
            // anything back.
            engine::GameObject* spot = s.rt.CreateObject("Spot");
            spot->GetTransform().SetPosition(engine::Vector3(30, 0, 0));
            s.camera->AddCameraTarget(&spot->GetTransform());
        }
        s.RunFor(0.1f);
        EXPECT_EQ(s.Store().GetInt(QuestsManager::LastSavedQuestNoKey), 0) << "not yet";
        s.RunFor(0.2f);
        if (c.isScreenBusy) {
            EXPECT_TRUE(s.camera->IsCameraBlending());
        }
        // The position is saved when the wait ends, busy screen or not; only the set-up of the
        // next quest is held back.
        EXPECT_EQ(s.Store().GetInt(QuestsManager::LastSavedQuestNoKey), 1);
        EXPECT_EQ(s.Logged("Quest:Start:1"), c.isStartSent);
        // Leaves time for the camera to go out and come home, after which the held-back quest must
        // be current as well.
        s.RunFor(5.0f);
        EXPECT_EQ(s.manager->CurrentQuest(), s.quests[1]);
    }
}

TEST_F(QuestsTest, APrizeWaitsForItsClaimThenEntersTheInventoryAndTheNextQuestFollowsAfterAPause) {
    MakeChain({{1, true}, {1}});
    manager->SetQuestProgression(1);
    EXPECT_EQ(ui->GetLabelState(), QuestUI::LabelState::Claim);
    // Twice the default wait, which shows that the wait does not move a quest with a prize on.
    RunFor(2.0f);
    EXPECT_EQ(manager->CurrentQuest(), quests[0]) << "a prize waits for its claim";
    ui->claimButton->onClick.Raise();  // the button is bound when the panel wakes
    EXPECT_EQ(inventory->GetTotalCountByData(prize), 3);
    EXPECT_EQ(Store().GetInt(QuestsManager::LastSavedQuestNoKey), 1);
    EXPECT_EQ(manager->CurrentQuest(), nullptr);
    // The claim has already saved position 1, yet no quest is current during the pause. Looking
    // after 0.4 and again after 0.6 seconds places the end of the pause between the two.
    RunFor(0.4f);
    EXPECT_EQ(manager->CurrentQuest(), nullptr);
    RunFor(0.2f);
    EXPECT_EQ(manager->CurrentQuest(), quests[1]);
    EXPECT_EQ(ui->GetLabelState(), QuestUI::LabelState::Default);
    EXPECT_FALSE(Logged("Quest:Start:1")) << "the set-up waited";
}

// The tutorial overlay frames the claim button while the chain's first prize
// waits, and only then: it goes once that prize is claimed, and a later prize
// is claimed without it.
TEST_F(QuestsTest, TheFirstPrizeOfTheChainIsFramedOnTheClaimButton) {
    engine::GameObject* overlay = rt.CreateObject("Tutorial Highlight");
    ui->tutorialHighlight = overlay->AddComponent<UITutorialHighlight>();
    // Starts switched off, so finding it active later can only mean that the waiting prize turned
    // it on.
    overlay->SetActive(false);
    // Quest 0 has no prize, so the first prize belongs to quest 1. This tells the first prize of
    // the chain apart from the first quest of the chain.
    MakeChain({{1}, {1, true}, {1, true}});
    manager->SetQuestProgression(1);
    RunFor(2.0f);
    ASSERT_EQ(manager->CurrentQuest(), quests[1]);
    EXPECT_FALSE(overlay->IsActiveSelf()) << "nothing to claim yet";
    manager->SetQuestProgression(1);
    EXPECT_TRUE(overlay->IsActiveSelf()) << "the first prize waits";
    ui->claimButton->onClick.Raise();
    RunFor(2.0f);
    EXPECT_FALSE(overlay->IsActiveSelf());
    ASSERT_EQ(manager->CurrentQuest(), quests[2]);
    // The label reads Claim here just as it did for the first prize, so only the overlay shows the
    // difference.
    manager->SetQuestProgression(1);
    EXPECT_EQ(ui->GetLabelState(), QuestUI::LabelState::Claim);
    EXPECT_FALSE(overlay->IsActiveSelf()) << "a later prize is not framed";
}

TEST(QuestsTable, AClaimIsAcceptedOnlyForTheCurrentCompletedQuestWithAPrize) {
    struct Case {
        const char* name;
        int savedQuestNo;
        bool hasPrize;
        bool isCompleted;
        const char* refusal;
    };
    // Each row breaks one condition. Position 1 lies past a chain of one quest, so nothing is
    // current; in the second row the target of 2 is not reached; in the third it is reached but
    // there is no prize.
    const std::vector<Case> cases = {
        {"no current quest", 1, true, false, "there is no current quest"},
        {"not completed", 0, true, false, "the current quest is not completed"},
        {"no prize", 0, false, true, "the current quest has no prize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QuestScene s;
        s.Store().SetInt(QuestsManager::LastSavedQuestNoKey, c.savedQuestNo);
        s.MakeChain({{2, c.hasPrize}});
        if (c.isCompleted) s.manager->SetQuestProgression(2);
        s.manager->CurrentQuestPrizeClaimed();
        EXPECT_TRUE(engine::Log::Contains(c.refusal, engine::LogLevel::Error));
        EXPECT_EQ(s.Store().GetInt(QuestsManager::LastSavedQuestNoKey), c.savedQuestNo)
            << "the chain stays";
        EXPECT_EQ(s.inventory->GetTotalCountByData(s.prize), 0);
        // Long enough for the default wait. The row without a prize then goes from 0 to 1 although
        // its claim was refused, while the other two stay where they were.
        s.RunFor(2.0f);
        EXPECT_EQ(s.Store().GetInt(QuestsManager::LastSavedQuestNoKey),
                  c.savedQuestNo + (c.hasPrize ? 0 : 1))
            << "only a quest without prize moves on, by itself";
    }
}

TEST_F(QuestsTest, ASecondClaimOfTheSamePrizeIsRefused) {
    // The next quest has a prize too, so a second claim that wrongly got through would have
    // something to grant. Right after the first claim no quest is current, which leaves the second
    // without a target: 3 items and not 6, position 1 and not 2.
    MakeChain({{1, true}, {1, true}});
    manager->SetQuestProgression(1);
    manager->CurrentQuestPrizeClaimed();
    manager->CurrentQuestPrizeClaimed();
    EXPECT_EQ(inventory->GetTotalCountByData(prize), 3);
    EXPECT_EQ(Store().GetInt(QuestsManager::LastSavedQuestNoKey), 1);
}

// --- Tutorial --------------------------------------------------------------------

TEST_F(QuestsTest, TheTutorialReadsCompletedWhenItsNotificationIsRaised) {
    MakeChain({{1}, {1}, {1}}, 1);
    // Keeps what IsTutorialCompleted answers at the very moment of each raise. A single true
    // proves both that the event came once and that the state was set before the listeners were
    // told.
    std::vector<bool> heard;
    manager->OnTutorialCompleted.Subscribe(
        [&] { heard.push_back(manager->IsTutorialCompleted()); });
    EXPECT_FALSE(manager->IsTutorialCompleted());
    manager->SetQuestProgression(1);
    EXPECT_TRUE(heard.empty()) << "the first quest is not the tutorial's end";
    EXPECT_FALSE(manager->IsTutorialCompleted());
    RunFor(1.2f);
    manager->SetQuestProgression(1);
    EXPECT_EQ(heard, std::vector<bool>{true});
    RunFor(1.2f);
    // Still true with quest 2 current, so the answer does not depend on the tutorial's last quest
    // being the current one.
    EXPECT_TRUE(manager->IsTutorialCompleted());
    EXPECT_EQ(manager->CurrentQuest(), quests[2]);
}

TEST_F(QuestsTest, ALevelWithoutTutorialEndQuestHasItsTutorialCompleted) {
    // No tutorialEnd is given, so tutorialEndQuest stays unset, and the level must not wait for a
    // tutorial that cannot end.
    MakeChain({{1}});
    EXPECT_TRUE(manager->IsTutorialCompleted());
}

// --- Guide line ------------------------------------------------------------------

TEST_F(QuestsTest, TheGuideLineJoinsPlayerAndTargetAndHidesWhileItMayNotShow) {
    MakeChain({{2}, {1}});
    engine::GameObject* target = rt.CreateObject("Target");
    target->GetTransform().SetPosition(engine::Vector3(4, 0, 2));
    // Set after start-up, so the next frame has to pick it up.
    quests[0]->lineRendererPoint = &target->GetTransform();
    rt.Frame(kFrame);
    EXPECT_TRUE(manager->IsLineRendererShown());
    EXPECT_TRUE(line->IsEnabled());
    // Position 1 is the target's end of the line. Its height is 0.1 although the target lies at 0.
    EXPECT_FLOAT_EQ(manager->LineRendererPositions()[1].x, 4.0f);
    EXPECT_FLOAT_EQ(manager->LineRendererPositions()[1].y, 0.1f);

    camera->AddCameraTarget(&target->GetTransform());  // a queued camera visit
    rt.Frame(kFrame);
    EXPECT_FALSE(manager->IsLineRendererShown());
    // Covers the way out, the stay and the way back, since the line stays hidden for the whole
    // visit and not just for the blends.
    RunFor(4.0f);
    EXPECT_TRUE(manager->IsLineRendererShown()) << "back once the camera is home";

    quests[0]->isNeedsToShowTheLineRenderer = false;  // the line keeps its state
    rt.Frame(kFrame);
    EXPECT_TRUE(manager->IsLineRendererShown());
    quests[0]->isNeedsToShowTheLineRenderer = true;

    manager->SetQuestProgression(2);
    rt.Frame(kFrame);
    EXPECT_FALSE(manager->IsLineRendererShown()) << "hidden once completed";
    // With the frame before, this ends just past the wait of one second, in the short gap where
    // quest 1 is current but its set-up has not ended. A longer run would step over the gap and
    // the check after it would fail.
    RunFor(1.0f);
    EXPECT_EQ(manager->CurrentQuest(), quests[1]);
    EXPECT_FALSE(manager->IsLineRendererShown()) << "hidden until the set-up has ended";
    RunFor(0.1f);
    EXPECT_TRUE(manager->IsLineRendererShown());
}

TEST_F(QuestsTest, InsideAnInteriorTheLineShowsOnlyForAQuestWithAnEntranceAndLeadsToIt) {
    engine::GameObject* outside = rt.CreateObject("Outside");
    engine::GameObject* interiors = rt.CreateObject("Interiors");
    // The loop below switches this object on and off, which is how the test puts the player
    // outside or inside.
    interiors->AddComponent<InteriorManager>()->outsideScene = outside;
    engine::GameObject* door = rt.CreateObject("Hut Door", &outside->GetTransform());
    door->GetTransform().SetPosition(engine::Vector3(-6, 0, 1));
    auto* entrance = door->AddComponent<InteriorEntrance>();
    MakeChain({{2}, {2}});
    JournalQuest& quest = *quests[0];
    // The goal is at x 5 and the door at x -6, so the x of the end point alone tells which of the
    // two the line leads to.
    quest.lineRendererPoint = MakePoint("Net", engine::Vector3(5, 0, 5));

    // The line leads to the door only from outside and only for a quest with an entrance. Inside,
    // such a quest gets the goal itself, and a quest without an entrance gets no line, though its
    // point still reads as the goal.
    struct Case {
        const char* name;
        bool isOutside, hasEntrance, isShown;
        float endX;
    };
    for (const Case& c :
         {Case{"outside", true, false, true, 5}, Case{"inside", false, false, false, 5},
          Case{"outside, goal indoors", true, true, true, -6},
          Case{"inside, goal indoors", false, true, true, 5}}) {
        SCOPED_TRACE(c.name);
        outside->SetActive(c.isOutside);
        quest.interiorEntrance = c.hasEntrance ? entrance : nullptr;
        EXPECT_EQ(quest.IsNeedsToShowTheLineRenderer(), c.isShown);
        EXPECT_FLOAT_EQ(quest.LineRendererPoint().x, c.endX);
    }
}

TEST_F(QuestsTest, AnOpenDialogueHoldsTheNextSetUpBackAndHidesTheLine) {
    auto* dialogue = rt.CreateObject("Dialogue Screen")->AddComponent<DialogueUI>();
    // Closed before the chain starts, since an open dialogue would hold back the very first set-up
    // too.
    dialogue->canvasGroup->alpha = 0;
    MakeChain({{1}, {1}});
    RunFor(0.1f);
    ASSERT_TRUE(manager->IsLineRendererShown());
    dialogue->canvasGroup->alpha = 1;  // the screen has faded in
    ASSERT_TRUE(dialogue->IsOpen());
    rt.Frame(kFrame);
    EXPECT_FALSE(manager->IsLineRendererShown());

    manager->SetQuestProgression(1);
    // Past the wait of one second: the chain has moved on in the store, but no quest is set up
    // while the screen is open.
    RunFor(1.5f);
    EXPECT_EQ(Store().GetInt(QuestsManager::LastSavedQuestNoKey), 1);
    EXPECT_EQ(manager->CurrentQuest(), nullptr) << "the set-up waits for the dialogue to close";
    dialogue->canvasGroup->alpha = 0;
    RunFor(0.1f);
    EXPECT_EQ(manager->CurrentQuest(), quests[1]);
    // The set-up had to wait, so the start is not logged, just as with a busy camera.
    EXPECT_FALSE(Logged("Quest:Start:1"));
    // The line returns only after the set-up has ended, a few frames after the quest becomes
    // current.
    RunFor(0.1f);
    EXPECT_TRUE(manager->IsLineRendererShown());
}

TEST_F(QuestsTest, AQuestSwitchedOffForTheLineNeverShowsIt) {
    MakeChain({{2}}, -1, false);
    // Off before the first set-up. Switched off later, the line would keep the state it had; here
    // it has never been shown and so stays hidden.
    quests[0]->isNeedsToShowTheLineRenderer = false;
    RunUntilReady();
    RunFor(0.5f);
    EXPECT_FALSE(manager->IsLineRendererShown());
}

// --- Subscriptions and ending ----------------------------------------------------

TEST_F(QuestsTest, SubToAnActionNeverSubscribesTwiceAndEndingUnsubscribes) {
    MakeChain({{1}, {1}});
    JournalQuest* quest = quests[0];
    quest->SubToAnAction(quest->OnPoke, &JournalQuest::Poke);
    // The same event and handler again: the second call must change nothing, so one raise counts
    // once.
    quest->SubToAnAction(quest->OnPoke, &JournalQuest::Poke);
    quest->OnPoke.Raise();
    EXPECT_EQ(quest->pokes, 1);
    quest->UnsubToAnAction(quest->OnPoke, &JournalQuest::Poke);
    // Removing what is already gone must do no harm either.
    quest->UnsubToAnAction(quest->OnPoke, &JournalQuest::Poke);
    quest->OnPoke.Raise();
    EXPECT_EQ(quest->pokes, 1);
    // Subscribed once more so that the completion below has something to remove. The target is 1,
    // so that one step ends the quest.
    quest->SubToAnAction(quest->OnPoke, &JournalQuest::Poke);
    EXPECT_TRUE(quest->IsSubToAnAction(quest->OnPoke, &JournalQuest::Poke));
    manager->SetQuestProgression(1);
    EXPECT_FALSE(quest->IsSubToAnAction(quest->OnPoke, &JournalQuest::Poke));
    quest->OnPoke.Raise();
    EXPECT_EQ(quest->pokes, 1);
}

TEST_F(QuestsTest, AQuestThatIsNotCurrentOnlyUnsubscribesWhenToldToEnd) {
    MakeChain({{1}, {1}});
    engine::GameObject* doomed = rt.CreateObject("Driftwood");
    JournalQuest* waiting = quests[1];
    waiting->destroyTheseObjectsWhenCompleted.emplace_back(doomed);
    waiting->SubToAnAction(waiting->OnPoke, &JournalQuest::Poke);
    // Called directly while quests[0] is current. The subscription goes, but the list and the
    // object in it stay, because the end actions belong to the current quest alone.
    waiting->OnQuestEnded();
    rt.Frame(kFrame);
    EXPECT_TRUE(engine::Ref<engine::GameObject>(doomed)) << "no end actions for a waiting quest";
    EXPECT_EQ(waiting->destroyTheseObjectsWhenCompleted.size(), 1u);
    waiting->OnPoke.Raise();
    EXPECT_EQ(waiting->pokes, 0);
}

TEST_F(QuestsTest, TheCurrentQuestsEndRemovesItsObjects) {
    MakeChain({{1}, {1}});
    engine::GameObject* doomed = rt.CreateObject("Driftwood");
    // Reads as false once the object is destroyed, so it can be asked when the raw pointer may no
    // longer be used.
    engine::Ref<engine::GameObject> ref(doomed);
    quests[0]->destroyTheseObjectsWhenCompleted.emplace_back(doomed);
    manager->SetQuestProgression(1);
    // Gives the destruction a frame to take effect before the reference is read.
    rt.Frame(kFrame);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(quests[0]->destroyTheseObjectsWhenCompleted.empty());
}

// --- Places and camera ----------------------------------------------------------

TEST_F(QuestsTest, TheFirstQuestShownAfterLaunchPutsTheHeroAtItsStartPoint) {
    Player* hero = MakeHero(engine::Vector3(0, 0, 0));
    MakeChain({{1}, {1}}, -1, false);
    // Both quests get a start point, so an x that is still -3 and not 9 after the second set-up
    // shows that the second point was passed over.
    quests[0]->playerStartPoint = MakePoint("Bed", engine::Vector3(-3, 0, 2));
    quests[1]->playerStartPoint = MakePoint("Door", engine::Vector3(9, 0, 9));
    RunUntilReady();
    EXPECT_FLOAT_EQ(hero->GetTransform().Position().x, -3.0f);
    manager->SetQuestProgression(1);
    RunFor(1.2f);
    ASSERT_EQ(manager->CurrentQuest(), quests[1]);
    EXPECT_FLOAT_EQ(hero->GetTransform().Position().x, -3.0f)
        << "only the first set-up of a launch moves the hero";
}

TEST_F(QuestsTest, AQuestStartVisitsItsEnterPointAndItsHintPointWhenAsked) {
    struct Case {
        bool hasEnter, hasHint, isHintShownAtStart;
        size_t visits;
    };
    // An enter point is visited whenever it is set, a hint point only when the flag asks for it,
    // and both together give two visits.
    for (const Case c : {Case{true, false, false, 1}, Case{true, true, true, 2},
                         Case{false, true, false, 0}, Case{false, true, true, 1}}) {
        SCOPED_TRACE(testing::Message() << c.hasEnter << c.hasHint << c.isHintShownAtStart);
        QuestScene s;
        s.MakeChain({{1}}, -1, false);
        if (c.hasEnter)
            s.quests[0]->enterCameraPoint = s.MakePoint("Enter", engine::Vector3(10, 0, 0));
        if (c.hasHint)
            s.quests[0]->hintCameraPoint = s.MakePoint("Hint", engine::Vector3(-10, 0, 0));
        s.quests[0]->showHintCameraAtStart = c.isHintShownAtStart;
        s.RunUntilReady();
        // Counted as soon as the manager is ready, while the visits are still queued or under way;
        // a finished one would drop out of the count.
        EXPECT_EQ(s.CameraVisits(), c.visits);
    }
}

TEST_F(QuestsTest, TheBinocularButtonVisitsTheHintPointElseTheEnterPoint) {
    MakeChain({{1}}, -1, false);
    engine::Transform* enter = MakePoint("Enter", engine::Vector3(10, 0, 0));
    RunUntilReady();
    manager->ShowCurrentQuestCameraHint();
    EXPECT_EQ(CameraVisits(), 0u) << "a quest without points shows nothing";
    // Assigned only after the check without points, and left in place later, so that following the
    // hint point shows that it comes before the enter point.
    quests[0]->enterCameraPoint = enter;
    manager->ShowCurrentQuestCameraHint();
    RunFor(0.1f);
    ASSERT_NE(camera->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(camera->ActiveVirtualCamera()->follow.Get(), enter);
    // Lets the first visit finish, so that the camera active afterwards belongs to the second one.
    RunFor(5.0f);
    quests[0]->hintCameraPoint = MakePoint("Hint", engine::Vector3(-10, 0, 0));
    // Goes through the panel this time, which must lead to the same visit as the direct call on
    // the manager.
    ui->OnClickBinocularButton();
    RunFor(0.1f);
    ASSERT_NE(camera->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(camera->ActiveVirtualCamera()->follow.Get(), quests[0]->hintCameraPoint.Get());
}

TEST_F(QuestsTest, AReachPointCompletesOnlyItsCurrentQuestAndGoesOnAnyHeroEntry) {
    struct Case {
        const char* name;
        bool isHero;
        int questIndex;
        bool isCompleted;
        bool isPointLeft;
    };
    // The hero switches the point off even when its quest is still waiting, but only the current
    // quest is completed by it. Any other collider leaves both the point and the quest as they
    // were.
    for (const Case& c : {Case{"hero, current quest", true, 0, true, false},
                          Case{"hero, waiting quest", true, 1, false, false},
                          Case{"something else", false, 0, false, true}}) {
        SCOPED_TRACE(c.name);
        QuestScene s;
        s.MakeHero(engine::Vector3(0));
        s.MakeChain({{3}, {1}});
        engine::GameObject* pointObject = s.rt.CreateObject("Camp Point");
        auto* point = pointObject->AddComponent<QuestReachPoint>();
        point->quest = s.quests[static_cast<size_t>(c.questIndex)];
        engine::GameObject* crab = s.rt.CreateObject("Crab");
        auto* crabCollider = crab->AddComponent<engine::SphereCollider>();
        point->OnTriggerEnter(c.isHero ? static_cast<engine::Collider&>(*s.heroCollider)
                                       : *crabCollider);
        EXPECT_EQ(s.manager->IsCurrentQuestCompleted(), c.isCompleted);
        // One entry fills the whole target of 3 rather than adding a single step.
        EXPECT_EQ(s.manager->CurrentProgression(), c.isCompleted ? 3 : 0);
        EXPECT_EQ(pointObject->IsActiveSelf(), c.isPointLeft);
    }
}

// --- Quest-related objects -------------------------------------------------------

TEST_F(QuestsTest, AQuestRelatedObjectShowsOnceItsQuestIsFinishedOrUntilThenReversed) {
    // Start-up is held back so that both objects exist, with their fields set, before the manager
    // is ready and the first state is decided.
    MakeChain({{1}, {1}}, -1, false);
    engine::GameObject* bridge = rt.CreateObject("Bridge");
    auto* shown = bridge->AddComponent<QuestReleatedObject>();
    shown->targetQuest = quests[0];
    engine::GameObject* wreck = rt.CreateObject("Wreck");
    auto* hidden = wreck->AddComponent<QuestReleatedObject>();
    hidden->targetQuest = quests[0];
    // The same quest under the opposite rule, so the two objects must differ before the quest is
    // finished as well as after.
    hidden->isReverse = true;
    RunUntilReady();
    EXPECT_FALSE(bridge->IsActiveSelf());
    EXPECT_TRUE(wreck->IsActiveSelf());
    manager->SetQuestProgression(1);
    // Lets the wait run out, so the chain has moved past quest 0 when both objects are looked at
    // again.
    RunFor(1.2f);
    EXPECT_TRUE(bridge->IsActiveSelf());
    EXPECT_FALSE(wreck->IsActiveSelf());
}

}  // namespace
