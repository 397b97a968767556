/*
 * Drives the dialogue screen through triggers and button presses and checks which line, answers
 * and views are shown, when the player is locked, and when a trigger's end actions run. The
 * fixture builds the game manager, the hero and the screen, and each test makes its own triggers.
 * Triggering hands the lines to the screen; pressing next or an answer moves through them at once,
 * while fades and typing need frames, which Run supplies. A trigger's end is seen through a reward
 * object that it switches on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/camera/VirtualCamera.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/damageables/HealthController.h"
#include "game/dialogues/DialogueOptionUIElement.h"
#include "game/dialogues/DialogueTrigger.h"
#include "game/dialogues/DialogueUI.h"
#include "game/hex/Hex.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"

using namespace game;

namespace {

constexpr float kFrame = 0.02f;
// Triggers stand at the origin with radius 1 and the hero's radius is 0.3, so at 40 units the hero
// touches none of them until a test moves it.
const engine::Vector3 kFarAway(40, 0, 0);

// Builds a line with a fixed speaker and portrait, so tests differ in the text and answers alone.
// Without options the line is one that the next button advances.
Dialogue Line(const std::string& text, std::vector<DialogueOption> options = {}) {
    Dialogue d;
    d.CharacterName = "Fisher";
    d.CharacterIcon.icon = "person";
    d.DialogueText = text;
    d.Options = std::move(options);
    return d;
}

// The index is a position in the trigger's own list of lines. It is passed on unchecked, so tests
// can also give values outside the list.
DialogueOption Answer(const std::string& text, int next) {
    DialogueOption o;
    o.OptionText = text;
    o.NextDialogueIndex = next;
    return o;
}

// The dialogue screen as the play screen lays it out (a holder that stays on,
// the panel with the fade that is switched), the hero, and triggers made on demand.
class DialogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        gm = rt.CreateObject("Game Manager")->AddComponent<GameManager>();
        engine::GameObject* hero = rt.CreateObject("Hero");
        // Kept off while it is put together, so the components wake with the position and radius
        // already set and with each other present.
        hero->SetActive(false);
        hero->GetTransform().SetPosition(kFarAway);
        hero->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        hero->AddComponent<HealthController>();
        player = hero->AddComponent<Player>();
        hero->AddComponent<PlayerMovement>();
        hero->SetActive(true);
        gm->Player = player;
        MakeScreen();
        rt.Frame(kFrame);
    }

    // A null parent puts the object at the root, which is how the canvas itself is made.
    engine::GameObject* MakeRect(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = rt.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        go->AddComponent<engine::RectTransform>();
        return go;
    }

    void MakeScreen() {
        engine::GameObject* canvas = MakeRect("Canvas", nullptr);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* holder = MakeRect("Dialogue Screen", canvas);
        holder->SetActive(false);
        // The screen component sits on the holder and not on the panel it switches, so it remains
        // active while the panel is off and can still open it and finish a fade.
        screen = holder->AddComponent<DialogueUI>();
        engine::GameObject* panel = MakeRect("Dialogue Panel", holder);
        // Off and fully transparent is the closed state, so the first dialogue has to switch the
        // panel on as well as fade it in.
        panel->SetActive(false);
        group = panel->AddComponent<engine::CanvasGroup>();
        group->alpha = 0;
        screen->canvasGroup = group;
        engine::GameObject* black = MakeRect("Dialogue Black Screen", panel);
        black->SetActive(false);
        screen->blackScreen = black->AddComponent<engine::CanvasGroup>();
        screen->characterIconImage = MakeRect("Portrait", panel)->AddComponent<engine::Image>();
        screen->nameLabelText = MakeRect("Name", panel)->AddComponent<engine::Text>();
        screen->innerNameLabelText = MakeRect("Inner Name", panel)->AddComponent<engine::Text>();
        screen->dialogueText = MakeRect("Text", panel)->AddComponent<engine::Text>();
        engine::GameObject* next = MakeRect("Dialogue Next", panel);
        nextButton = next->AddComponent<engine::Button>();
        screen->nextDialogueButtonObject = next;
        screen->nextDialogueButtonIconObject = MakeRect("Next Icon", next);
        // Three slots are enough for the longest set of answers used here; lines with fewer leave
        // some of them to be hidden.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* a = MakeRect("Answer " + std::to_string(i), panel);
            a->AddComponent<engine::Button>();
            auto* answer = a->AddComponent<DialogueOptionUIElement>();
            answer->text = MakeRect("Label", a)->AddComponent<engine::Text>();
            screen->dialogueOptionUIElements.push_back(answer);
        }
        // Switched on last, once all the references and answer slots are filled in, so the screen
        // does not wake half wired.
        holder->SetActive(true);
    }

    // A trigger at the origin; its end switches on an object of its own.
    DialogueTrigger* MakeTrigger(const std::string& name, std::vector<Dialogue> lines) {
        engine::GameObject* object = rt.CreateObject(name);
        // Off until the volume and the lines are set, so the trigger cannot wake or fire with an
        // unfinished setup.
        object->SetActive(false);
        auto* volume = object->AddComponent<engine::SphereCollider>();
        volume->isTrigger = true;
        volume->radius = 1;
        auto* trigger = object->AddComponent<DialogueTrigger>();
        trigger->dialogues = std::move(lines);
        engine::GameObject* reward = rt.CreateObject(name + " Reward");
        reward->SetActive(false);
        trigger->enableTheseObjectsWhenDialogueEnd.push_back(reward);
        object->SetActive(true);
        return trigger;
    }
    // Reads the reward object, which starts switched off. It needs a trigger from MakeTrigger,
    // since front() requires at least one entry in the list.
    static bool IsEnded(const DialogueTrigger& trigger) {
        return trigger.enableTheseObjectsWhenDialogueEnd.front()->IsActiveSelf();
    }

    void Run(float seconds) {
        // Adding a half rounds to the nearest whole frame, because the float quotient may fall
        // just short: 0.3 / 0.02 can come out as 14.99 and still gives 15 frames.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }
    // Returns the labels in slot order and skips hidden slots, so one comparison checks the
    // number, the texts and the order of the answers.
    std::vector<std::string> ShownAnswers() const {
        std::vector<std::string> shown;
        for (const auto& ref : screen->dialogueOptionUIElements)
            if (ref->GetGameObject().IsActiveSelf()) shown.push_back(ref->text->text);
        return shown;
    }
    bool IsNextShown() const { return screen->nextDialogueButtonObject->IsActiveSelf(); }
    bool IsBlackShown() const { return screen->blackScreen->GetGameObject().IsActiveSelf(); }

    engine::Runtime rt;
    GameManager* gm = nullptr;
    Player* player = nullptr;
    DialogueUI* screen = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Button* nextButton = nullptr;
};

TEST_F(DialogueTest, ScreenOpensOnlyOnceFadedInAndClosesAfterTheLastLine) {
    DialogueTrigger* trigger = MakeTrigger("Talk", {Line("Hello"), Line("Bye")});
    trigger->Trigger();
    EXPECT_TRUE(screen->IsShowingDialogue());
    EXPECT_FALSE(screen->IsOpen()) << "fading in";
    // The player is locked from the moment of the trigger, before any frame has run, not from the
    // end of the fade.
    EXPECT_FALSE(player->IsCanMove());
    Run(0.2f);
    EXPECT_FALSE(screen->IsOpen()) << "still fading in after 0.2 s";
    // Ten frames were too few and five more are enough, so the fade-in ends somewhere between 0.2
    // s and 0.3 s.
    Run(0.1f);
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_EQ(screen->nameLabelText->text, "Fisher");
    EXPECT_EQ(screen->innerNameLabelText->text, "Fisher");
    EXPECT_TRUE(screen->characterIconImage->GetGameObject().IsActiveSelf());

    ASSERT_TRUE(nextButton->Press());
    EXPECT_EQ(screen->DialogueNo(), 1);
    EXPECT_FALSE(IsEnded(*trigger));
    ASSERT_TRUE(nextButton->Press());
    EXPECT_TRUE(IsEnded(*trigger)) << "the end actions run when the lines run out";
    EXPECT_EQ(screen->LastDialogueTrigger(), nullptr);
    EXPECT_TRUE(player->IsCanMove());
    Run(0.3f);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_FALSE(group->GetGameObject().IsActiveSelf()) << "switched off once faded out";
}

struct OptionCase {
    const char* name;
    int nextIndex;
    int expectedLine;  // -1: the dialogue ended
};

TEST_F(DialogueTest, AnswerLeadsToItsLine) {
    // The list has three lines, 0 to 2, so index 3 is the first one past the end. Minus one is the
    // only negative value that means the next line; minus seven ends the dialogue.
    const OptionCase cases[] = {
        {"minus one acts as next", DialogueOption::kNextLine, 1},
        {"an index in the list jumps there", 2, 2},
        {"the line itself shows it again", 0, 0},
        {"an index past the end ends the dialogue", 5, -1},
        {"the index just past the end ends it", 3, -1},
        {"another negative index ends it", -7, -1},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        DialogueTrigger* trigger = MakeTrigger(
            c.name,
            {Line("Choose", {Answer("A", c.nextIndex), Answer("B", 0)}), Line("One"), Line("Two")});
        trigger->Trigger();
        Run(0.3f);
        ASSERT_TRUE(screen->dialogueOptionUIElements[0]->button->Press()) << "tapped as a player would";
        if (c.expectedLine < 0) {
            EXPECT_FALSE(screen->IsShowingDialogue());
            EXPECT_TRUE(IsEnded(*trigger));
        } else {
            EXPECT_EQ(screen->DialogueNo(), c.expectedLine);
            EXPECT_FALSE(IsEnded(*trigger));
            // A jump inside the list leaves the dialogue running, so it is closed by hand. Left
            // open, it would keep the screen and the next case's trigger would wait behind it.
            screen->Hide();
        }
        Run(0.3f);
    }
}

TEST_F(DialogueTest, LineWithAnswersShowsThemInPlaceOfTheNextButton) {
    struct Case {
        std::vector<DialogueOption> options;
        bool isNextShown;
        std::vector<std::string> answers;
    };
    const Case cases[] = {
        {{}, true, {}},
        {{Answer("Yes", -1), Answer("No", 5)}, false, {"Yes", "No"}},
        {{Answer("Only", -1)}, false, {"Only"}},
    };
    DialogueTrigger* trigger = MakeTrigger("Lines", {});
    // Each line gets a copy of the options, so the cases remain intact for the comparisons below.
    for (const Case& c : cases) trigger->dialogues.push_back(Line("line", c.options));
    // A line with three answers first, so fewer answers must hide the rest.
    trigger->dialogues.insert(trigger->dialogues.begin(),
                              Line("three", {Answer("1", -1), Answer("2", -1), Answer("3", -1)}));
    trigger->Trigger();
    EXPECT_EQ(ShownAnswers().size(), 3u);
    for (const Case& c : cases) {
        screen->OnClickOptionButton(Answer("", -1));
        EXPECT_EQ(IsNextShown(), c.isNextShown);
        EXPECT_EQ(screen->nextDialogueButtonIconObject->IsActiveSelf(), c.isNextShown);
        EXPECT_EQ(ShownAnswers(), c.answers);
    }
}

TEST_F(DialogueTest, FiredTriggerDoesNothingAgain) {
    DialogueTrigger* trigger = MakeTrigger("Once", {Line("Only once")});
    // The hero is placed in the middle of the volume, and the five frames that follow let the
    // physics notice the contact and fire the trigger.
    player->GetTransform().SetPosition({0, 0, 0});
    Run(0.1f);
    ASSERT_TRUE(trigger->IsTriggered()) << "walking in fires it";
    EXPECT_EQ(screen->LastDialogueTrigger(), trigger);
    nextButton->Press();
    Run(0.3f);
    ASSERT_FALSE(screen->IsShowingDialogue());

    // The hero has to leave the volume and come back for this to be a new entry; standing still
    // inside would not test a second one.
    player->GetTransform().SetPosition(kFarAway);
    Run(0.1f);
    player->GetTransform().SetPosition({0, 0, 0});
    Run(0.1f);
    EXPECT_FALSE(screen->IsShowingDialogue()) << "walking in again";
    trigger->Trigger();
    EXPECT_FALSE(screen->IsShowingDialogue()) << "a call again";
    // An empty queue shows that the repeated call was dropped and not just put off until later.
    EXPECT_EQ(screen->QueuedCount(), 0u);
}

TEST_F(DialogueTest, SecondTriggerWaitsUntilTheFirstHasEnded) {
    DialogueTrigger* first = MakeTrigger("First", {Line("First line")});
    DialogueTrigger* second = MakeTrigger("Second", {Line("Second line"), Line("More")});
    first->Trigger();
    Run(0.1f);
    // The first dialogue is still fading in after 0.1 s, yet it already holds the screen, so the
    // second is queued and nothing on show changes.
    second->Trigger();
    EXPECT_EQ(screen->LastDialogueTrigger(), first) << "the open dialogue keeps the screen";
    EXPECT_EQ(screen->QueuedCount(), 1u);

    // One press ends the first dialogue and starts the second within the same call. The player
    // therefore stays locked, where an ending with nothing queued would set it free.
    nextButton->Press();
    EXPECT_TRUE(IsEnded(*first));
    EXPECT_EQ(screen->LastDialogueTrigger(), second);
    EXPECT_TRUE(screen->IsShowingDialogue());
    EXPECT_FALSE(player->IsCanMove());
    Run(0.3f);
    EXPECT_TRUE(screen->IsOpen()) << "the second is faded in, not left closing";
    nextButton->Press();
    nextButton->Press();
    EXPECT_TRUE(IsEnded(*second));
    EXPECT_FALSE(screen->IsShowingDialogue());
}

TEST_F(DialogueTest, DialogueStartedByAnEndActionFollowsInsteadOfBeingClosed) {
    DialogueTrigger* first = MakeTrigger("First", {Line("First line")});
    DialogueTrigger* follow = MakeTrigger("Follow", {Line("Follow-up")});
    // The follow-up is triggered while the first dialogue is still in the middle of ending. The
    // closing steps must not go on to hide the screen or release the trigger that has just taken
    // it over.
    first->OnEnded.Subscribe([follow] { follow->Trigger(); });
    first->Trigger();
    nextButton->Press();
    EXPECT_TRUE(IsEnded(*first));
    EXPECT_EQ(screen->LastDialogueTrigger(), follow);
    Run(0.3f);
    EXPECT_TRUE(screen->IsOpen());
    nextButton->Press();
    EXPECT_TRUE(IsEnded(*follow));
}

TEST_F(DialogueTest, EmptyDialogueEndsAtOnce) {
    DialogueTrigger* trigger = MakeTrigger("Empty", {});
    // With no line to show, the end actions run inside this call, without a press or a frame, and
    // the player must not be left locked.
    trigger->Trigger();
    EXPECT_TRUE(IsEnded(*trigger));
    EXPECT_FALSE(screen->IsShowingDialogue());
    EXPECT_TRUE(player->IsCanMove());
}

TEST_F(DialogueTest, BlackScreenIsOpaqueWhenALaterLineWantsItAgain) {
    Dialogue dark = Line("In the dark"), light = Line("Light");
    dark.ShowBlackScreen = true;
    // Dark, light, dark: the middle line makes the black screen fade out, so the third meets a
    // screen that has already been used and left transparent.
    DialogueTrigger* trigger = MakeTrigger("Dark", {dark, light, dark});
    trigger->Trigger();
    EXPECT_TRUE(IsBlackShown());
    // Full alpha with no frame run since the trigger shows that the black screen appears at once;
    // it is the way out that is gradual.
    EXPECT_FLOAT_EQ(screen->blackScreen->alpha, 1);
    nextButton->Press();
    EXPECT_TRUE(IsBlackShown()) << "fades out first";
    // Thirty frames let the fade-out finish, so the object is off and its alpha is 0 before the
    // next dark line asks for it.
    Run(0.6f);
    EXPECT_FALSE(IsBlackShown());
    EXPECT_FLOAT_EQ(screen->blackScreen->alpha, 0);
    nextButton->Press();
    EXPECT_TRUE(IsBlackShown());
    EXPECT_FLOAT_EQ(screen->blackScreen->alpha, 1) << "the earlier fade-out left it transparent";
}

TEST_F(DialogueTest, LineTypesItsTextOutWithTagsWhole) {
    const std::string full = "ab<color=#ff0000>cdef</color>gh";
    DialogueTrigger* trigger = MakeTrigger("Typed", {Line(full)});
    trigger->Trigger();
    EXPECT_EQ(screen->dialogueText->text, "");
    // Seven frames are a little over half of the 0.25 s typing time, so the text must be neither
    // empty nor complete.
    Run(0.14f);
    const std::string part = screen->dialogueText->text;
    EXPECT_FALSE(part.empty());
    EXPECT_NE(part, full);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the shown text is a prefix of the full line. The bracket count below then rules out a cut
    // inside a tag.
    EXPECT_EQ(full.rfind(part, 0), 0u) << part;
    EXPECT_EQ(std::count(part.begin(), part.end(), '<'), std::count(part.begin(), part.end(), '>'))
        << "no half tag: " << part;
    // Together with the first run this makes 0.28 s, just past the end of the typing.
    Run(0.14f);
    EXPECT_EQ(screen->dialogueText->text, full) << "typed out in 0.25 s";
}

TEST_F(DialogueTest, PlayerModelAndCameraViewFollowTheLine) {
    engine::GameObject* shotObject = rt.CreateObject("Fisher Shot");
    shotObject->SetActive(false);
    auto* shot = shotObject->AddComponent<engine::VirtualCamera>();
    Dialogue shown = Line("Look at me");
    shown.DoNotHidePlayerDisplay = true;
    shown.VirtualCamera = shot;
    // The first line keeps the player in view and has a camera of its own. The second uses the
    // defaults, so moving on to it must hide the player.
    DialogueTrigger* trigger = MakeTrigger("Shots", {shown, Line("Hidden")});
    trigger->Trigger();
    EXPECT_TRUE(shotObject->IsActiveSelf());
    EXPECT_FALSE(player->IsDisplayHided());
    nextButton->Press();
    EXPECT_TRUE(player->IsDisplayHided());
    nextButton->Press();
    EXPECT_FALSE(player->IsDisplayHided()) << "shown again when the dialogue closes";
    EXPECT_FALSE(shotObject->IsActiveSelf()) << "the line's view ends with the dialogue";
}

TEST_F(DialogueTest, SelfTalkTurnsThePlayerToTheWorldsBack) {
    DialogueTrigger* trigger = MakeTrigger("Self", {Line("Where am I?")});
    trigger->isPlayerSelfTalk = true;
    // Starts facing along x, so that the expected facing along minus z can only come from a turn.
    // It is read right after the trigger, with no frame in between.
    player->GetTransform().SetForward({1, 0, 0});
    trigger->Trigger();
    const engine::Vector3 forward = player->GetTransform().Forward();
    EXPECT_NEAR(forward.x, 0, 1e-4);
    EXPECT_NEAR(forward.z, -1, 1e-4);
}

TEST_F(DialogueTest, HexStartsItsUnlockDialogueOnlyWhenUnlockedInPlay) {
    // The restored case comes first because it leaves the screen closed. In the other order the
    // dialogue opened in play would still be showing when the restored case checks that none is.
    for (bool isJustNow : {false, true}) {
        SCOPED_TRACE(isJustNow ? "in play" : "restored");
        DialogueTrigger* trigger =
            MakeTrigger(isJustNow ? "Play" : "Restored", {Line("A new shore")});
        auto* hex = rt.CreateObject("Hex")->AddComponent<Hex>();
        // Assigned before the unlock, since SetAsUnlocked is the call that decides whether to
        // start it.
        hex->unlockDialogue = trigger;
        hex->SetAsUnlocked(isJustNow);
        EXPECT_EQ(trigger->IsTriggered(), isJustNow);
        EXPECT_EQ(screen->IsShowingDialogue(), isJustNow);
    }
}

}  // namespace
