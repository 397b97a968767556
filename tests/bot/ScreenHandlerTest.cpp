/*
 * Checks that the bot gets through a dialogue by tapping the buttons on screen, then goes back to
 * its quest. The quest given to it only stands still, so the taps counted come from its handling
 * of screens. A test builds a trigger from a list of lines, fires it and runs frames; the bot
 * finds the open screen, taps next or an answer, and the dialogue moves on until its end switches
 * on a marker object. The screen, the hero and the bot are set up once for each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bot/PlayBot.h"
#include "bot/StandStrategy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasEventSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/damageables/HealthController.h"
#include "game/dialogues/Dialogue.h"
#include "game/dialogues/DialogueOptionUIElement.h"
#include "game/dialogues/DialogueTrigger.h"
#include "game/dialogues/DialogueUI.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"

using engine::Vector2;

namespace {

constexpr float kFrame = 0.02f;

// One quest that only stands: whatever the bot taps comes from the screens.
class OneStandingQuest final : public bot::QuestSource {
public:
    // The chain never ends, so the bot has no reason of that kind to quit, and the frame loop
    // below does not look for a quit request.
    bool IsChainFinished() override { return false; }
    std::optional<bot::QuestTarget> Current() override {
        bot::QuestTarget q;
        // The number and type are the same on each call, so the bot sees one lasting quest rather
        // than a new one every frame.
        q.questNo = 0;
        q.typeName = "Stand";
        return q;
    }
};

// The dialogue screen on a 1080 x 1920 canvas, its next button and three
// answer buttons laid out apart as the play screen does, and the bot.
class ScreenHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        engine::Canvas::SetScreenSize({1080, 1920});
        gm = rt.CreateObject("Game Manager")->AddComponent<game::GameManager>();
        engine::GameObject* hero = rt.CreateObject("Hero");
        hero->SetActive(false);
        hero->GetTransform().SetPosition({40, 0, 0});
        hero->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        hero->AddComponent<game::HealthController>();
        player = hero->AddComponent<game::Player>();
        hero->AddComponent<game::PlayerMovement>();
        hero->SetActive(true);
        gm->Player = player;
        MakeScreen();
        engine::CanvasEventSystem::Current();
        bot::BotStrategyRegistry rows;
        // The name must match the type given by OneStandingQuest, or the bot would have no
        // strategy to return to after the dialogue.
        rows.Add("Stand", [](const bot::QuestTarget&, const bot::BotView&) {
            return std::make_unique<bot::StandStrategy>("standing");
        });
        playBot = &bot::PlayBot::Install(rt, std::make_unique<OneStandingQuest>(), std::move(rows));
        // One frame runs with no dialogue open, so a test starts with a bot that has already had a
        // turn.
        rt.Frame(kFrame);
    }

    // The corners are in the parent's space: with anchors and pivot at (0, 0), min is the position
    // and max - min the size.
    engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, Vector2 min,
                             Vector2 max) {
        engine::GameObject* go = rt.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        auto* r = go->AddComponent<engine::RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = min;
        r->sizeDelta = max - min;
        return go;
    }
    // Each button is 480 wide and 120 high with its lower edge at y, so callers must space them by
    // more than 120 to keep them apart.
    engine::Button* ButtonAt(const std::string& name, engine::GameObject* parent, float y) {
        engine::GameObject* go = Rect(name, parent, {300, y}, {780, y + 120});
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }
    void MakeScreen() {
        engine::GameObject* canvas = Rect("Canvas", nullptr, {0, 0}, {1080, 1920});
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* holder = Rect("Dialogue Screen", canvas, {0, 0}, {1080, 1920});
        // The holder is inactive while the screen's fields are filled in and is switched on at the
        // end. The panel inside it is left inactive with alpha 0, so the dialogue starts out
        // hidden.
        holder->SetActive(false);
        screen = holder->AddComponent<game::DialogueUI>();
        engine::GameObject* panel = Rect("Dialogue Panel", holder, {0, 0}, {1080, 1920});
        panel->SetActive(false);
        screen->canvasGroup = panel->AddComponent<engine::CanvasGroup>();
        screen->canvasGroup->alpha = 0;
        engine::GameObject* black = Rect("Black", panel, {0, 0}, {1, 1});
        black->SetActive(false);
        screen->blackScreen = black->AddComponent<engine::CanvasGroup>();
        screen->characterIconImage =
            Rect("Portrait", panel, {0, 0}, {1, 1})->AddComponent<engine::Image>();
        screen->nameLabelText = Rect("Name", panel, {0, 0}, {1, 1})->AddComponent<engine::Text>();
        screen->innerNameLabelText =
            Rect("Inner", panel, {0, 0}, {1, 1})->AddComponent<engine::Text>();
        screen->dialogueText = Rect("Text", panel, {0, 0}, {1, 1})->AddComponent<engine::Text>();
        engine::Button* next = ButtonAt("Dialogue Next", panel, 100);
        screen->nextDialogueButtonObject = &next->GetGameObject();
        for (int i = 0; i < 3; ++i) {
            // Answers start at y 400, 600 and 800, which leaves 80 units between them, and the
            // next button ends at 220. No two overlap, so a tap can hit only one.
            engine::Button* b = ButtonAt("Answer " + std::to_string(i), panel, 400.0f + 200 * i);
            auto* answer = b->GetGameObject().AddComponent<game::DialogueOptionUIElement>();
            answer->text =
                Rect("Label", &b->GetGameObject(), {0, 0}, {1, 1})->AddComponent<engine::Text>();
            answer->button = b;
            // The order of this list is the order of the answers, so element 0 is the button for a
            // line's first option.
            screen->dialogueOptionUIElements.push_back(answer);
        }
        holder->SetActive(true);
    }
    game::DialogueTrigger* MakeTrigger(std::vector<game::Dialogue> lines) {
        engine::GameObject* object = rt.CreateObject("Talk");
        object->SetActive(false);
        auto* trigger = object->AddComponent<game::DialogueTrigger>();
        trigger->dialogues = std::move(lines);
        // An inactive marker that the trigger is told to enable when the dialogue ends, which lets
        // a test see the end without asking the screen. The field keeps only the marker of the
        // latest trigger made.
        ended = rt.CreateObject("Ended");
        ended->SetActive(false);
        trigger->enableTheseObjectsWhenDialogueEnd.push_back(ended);
        object->SetActive(true);
        return trigger;
    }
    static game::Dialogue Line(const std::string& text, std::vector<int> answersTo = {}) {
        game::Dialogue d;
        d.CharacterName = "Fisher";
        d.DialogueText = text;
        for (int next : answersTo) {
            game::DialogueOption o;
            o.OptionText = "Answer to " + std::to_string(next);
            o.NextDialogueIndex = next;
            d.Options.push_back(o);
        }
        return d;
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }

    engine::Runtime rt;
    game::GameManager* gm = nullptr;
    game::Player* player = nullptr;
    game::DialogueUI* screen = nullptr;
    engine::GameObject* ended = nullptr;
    bot::PlayBot* playBot = nullptr;
};

TEST_F(ScreenHandlerTest, TheBotTapsADialogueThroughItsNextAndAnswerButtonsToItsEnd) {
    // Line 0, then line 1 asks: its first answer leads to line 3 (the last),
    // so line 2 is never shown when the first answer is taken.
    game::DialogueTrigger* trigger = MakeTrigger(
        {Line("Hello"), Line("Will you help?", {3, 2}), Line("Never mind"), Line("Thanks")});
    trigger->Trigger();
    EXPECT_EQ(playBot->Input().TapCount(), 0);
    // 0.2 s is 10 frames, short enough to catch the screen while it is still opening; a much
    // faster fade would break the two checks that follow.
    Run(0.2f);
    EXPECT_EQ(playBot->Input().TapCount(), 0) << "no tap while the screen fades in";
    EXPECT_EQ(playBot->What(), "waiting for the dialogue to open");
    Run(6);
    EXPECT_TRUE(ended->IsActiveSelf()) << "the dialogue ran to its end: " << playBot->What();
    EXPECT_FALSE(screen->IsShowingDialogue());
    EXPECT_EQ(playBot->Input().TapCount(), 3) << "next, the first answer, next";
    EXPECT_EQ(playBot->What(), "standing") << "back to the quest once the screen is gone";
}

}  // namespace
