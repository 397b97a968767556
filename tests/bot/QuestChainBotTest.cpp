/*
 * Plays a short quest chain from start to end with the real quests manager, quest panel and
 * inventory, and checks that the bot gets through it by itself. The bot reads the chain through
 * its source, waits while a quest's timer runs, and taps the claim button on the canvas when a
 * prize is due. The tap has to pass through the UI to reach the inventory, so the item count shows
 * that the whole path works. The scene must be wired before the bot is installed, and time moves
 * only through Run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bot/PlayBot.h"
#include "bot/QuestChainSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasEventSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/camera/VirtualCamera.h"
#include "engine/world/physics/SphereCollider.h"
#include "engine/world/render/LineRenderer.h"
#include "game/damageables/HealthController.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemData.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/quests/QWaitDuration.h"
#include "game/quests/QuestUI.h"
#include "game/quests/QuestsManager.h"

using engine::Vector2;

namespace {

constexpr float kFrame = 0.02f;

// A play scene cut down to the chain: the game manager with its camera, an
// inventory, the quest panel on a canvas with its claim button, and a
// quests manager over two waits, the first with a prize to claim.
class QuestChainBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        // The same size as the canvas built in MakePanel, so one canvas unit is one screen pixel
        // and a tap lands where the layout says.
        engine::Canvas::SetScreenSize({1080, 1920});
        // The ID is the key the test later counts in the inventory, so the two strings have to
        // agree.
        prize.ID = "Shell";
        engine::GameObject* gmObject = rt.CreateObject("Game Manager");
        // Switched on again only after the camera manager below it has both its virtual cameras,
        // so nothing under the game manager becomes active half wired.
        gmObject->SetActive(false);
        gm = gmObject->AddComponent<game::GameManager>();
        engine::GameObject* cameraRoot =
            rt.CreateObject("Camera Manager", &gmObject->GetTransform());
        auto* camera = cameraRoot->AddComponent<game::CameraManager>();
        engine::GameObject* cameraObject =
            rt.CreateObject("Main Camera", &cameraRoot->GetTransform());
        cameraObject->AddComponent<engine::Camera>();
        cameraObject->AddComponent<engine::CameraBrain>();
        camera->defaultVirtualCamera = rt.CreateObject("Follow Shot", &cameraRoot->GetTransform())
                                           ->AddComponent<engine::VirtualCamera>();
        engine::GameObject* shot = rt.CreateObject("Targeted Shot", &cameraRoot->GetTransform());
        camera->targetedVirtualCamera = shot->AddComponent<engine::VirtualCamera>();
        shot->SetActive(false);
        gmObject->SetActive(true);
        inventory = rt.CreateObject("Inventory")->AddComponent<game::InventoryManager>();
        engine::GameObject* hero = rt.CreateObject("Hero");
        hero->SetActive(false);
        hero->AddComponent<engine::SphereCollider>();
        hero->AddComponent<game::HealthController>();
        gm->Player = hero->AddComponent<game::Player>();
        hero->AddComponent<game::PlayerMovement>();
        hero->SetActive(true);
        MakePanel();
        MakeChain();
        engine::CanvasEventSystem::Current();
        // No registry or path finder is passed, so unlike a bot with test rows this one plays with
        // the defaults of Install.
        playBot = &bot::PlayBot::Install(rt, std::make_unique<bot::QuestChainSource>());
    }
    // Places a rectangle by two corners in its parent's space. With anchors and pivot all at (0,
    // 0), the anchored position is the min corner and the size delta is the full size: the claim
    // button from (700, 100) to (1000, 250) is 300 by 150.
    engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, Vector2 min,
                             Vector2 max) {
        engine::GameObject* go = rt.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        auto* r = go->AddComponent<engine::RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = min;
        r->sizeDelta = max - min;
        return go;
    }
    void MakePanel() {
        engine::GameObject* canvas = Rect("Canvas", nullptr, {0, 0}, {1080, 1920});
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* panel = Rect("Quest Panel", canvas, {0, 1500}, {1080, 1900});
        // The panel stays inactive while the QuestUI fields are filled in, and is switched on as
        // the last step.
        panel->SetActive(false);
        ui = panel->AddComponent<game::QuestUI>();
        ui->hideCanvasGroup = panel->AddComponent<engine::CanvasGroup>();
        engine::GameObject* label = Rect("Label", panel, {0, 0}, {1080, 400});
        ui->label = label;
        ui->labelHideCanvasGroup = label->AddComponent<engine::CanvasGroup>();
        // The title, progress text and bar are one unit in size: the panel needs them to exist,
        // but no test taps them or looks at their layout.
        ui->titleText = Rect("Title", label, {0, 0}, {1, 1})->AddComponent<engine::Text>();
        ui->progressText = Rect("Progress", label, {0, 0}, {1, 1})->AddComponent<engine::Text>();
        engine::GameObject* bar = Rect("Bar", label, {0, 0}, {1, 1});
        ui->progressBarGroup = bar;
        ui->progressBarSlider = bar->AddComponent<engine::Slider>();
        engine::GameObject* claim = Rect("Claim", label, {0, 0}, {1080, 400});
        ui->claimGroup = claim;
        // Offsets add up through the parents: the panel starts at y 1500 and the label and claim
        // group add nothing, so the button covers y 1600 to 1750 on the canvas.
        engine::GameObject* button = Rect("Claim Button", claim, {700, 100}, {1000, 250});
        button->AddComponent<engine::Image>();
        ui->claimButton = button->AddComponent<engine::Button>();
        panel->SetActive(true);
    }
    void MakeChain() {
        engine::GameObject* root = rt.CreateObject("Quests Manager");
        root->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            auto* quest = rt.CreateObject("Wait " + std::to_string(i), &root->GetTransform())
                              ->AddComponent<game::QWaitDuration>();
            quest->waitDuration = 1;
            quest->CompleteWaitDurationWithoutPrize = 0.2f;
            // Only the first quest gets a prize, so one run covers both ways a quest can end: with
            // a claim and without one.
            if (i == 0) {
                quest->PrizeItemData = &prize;
                quest->PrizeValue = 3;
            }
        }
        // The manager is added after its quests and while the root is inactive, so both quests and
        // the guide line are in place when it is switched on.
        manager = root->AddComponent<game::QuestsManager>();
        manager->lineRenderer = rt.CreateObject("Guide Line", &root->GetTransform())
                                    ->AddComponent<engine::LineRenderer>();
        root->SetActive(true);
    }
    void Run(float seconds) {
        // 0.02 has no exact binary form, so the quotient can fall just short of a whole number;
        // adding a half keeps that from dropping a frame.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f) && !rt.IsQuitRequested(); ++i)
            rt.Frame(kFrame);
    }

    engine::Runtime rt;
    game::ItemData prize;
    game::GameManager* gm = nullptr;
    game::InventoryManager* inventory = nullptr;
    game::QuestUI* ui = nullptr;
    game::QuestsManager* manager = nullptr;
    bot::PlayBot* playBot = nullptr;
};

// The stops follow the first quest's 1 s wait: 0.5 s falls inside it, and 2 s leaves time for the
// claim. The further 5 s cover the second quest and the end of the chain.
TEST_F(QuestChainBotTest, TheBotWaitsClaimsThePrizeWithATapAndEndsWithTheChain) {
    Run(0.5f);
    ASSERT_TRUE(manager->IsReady());
    ASSERT_NE(manager->CurrentQuest(), nullptr);
    EXPECT_NE(playBot->What().find("waiting for quest 0 (QWaitDuration)"), std::string::npos)
        << playBot->What();
    Run(1.5f);
    EXPECT_EQ(inventory->GetTotalCountByDataID("Shell"), 3)
        << "claimed by a tap: " << playBot->What();
    EXPECT_EQ(playBot->Input().TapCount(), 1);
    Run(5);
    EXPECT_EQ(playBot->GetOutcome(), bot::PlayBot::Outcome::Finished) << playBot->What();
    EXPECT_TRUE(rt.IsQuitRequested());
    // The position counts from 0, so 2 means that both quests are behind it.
    EXPECT_EQ(manager->ChainPosition(), 2);
    EXPECT_EQ(playBot->Input().TapCount(), 1) << "the second quest has no prize: no tap";
    EXPECT_FALSE(engine::Log::Contains("prize claim refused"));
    // Goes through the whole captured log, so an error from any part of the scene fails the test
    // even when the chain itself finished.
    for (const engine::LogEntry& e : engine::Log::Captured())
        EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}

}  // namespace
