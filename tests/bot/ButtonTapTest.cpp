/*
 * Checks the bot's touch layer: finding a button by name, choosing a screen point where a tap
 * reaches it, and pressing there through simulated input. A frame goes in a fixed order: the hands
 * feed the input service, a tap may begin, then the runtime runs and the canvas sees the finger. A
 * press takes more than one frame, so tests add idle frames before they count clicks. The last
 * test checks the arithmetic that turns a villager count into a slider position.
 */
#include <gtest/gtest.h>

#include "bot/AssignVillagerStrategy.h"
#include "bot/BotInput.h"
#include "bot/ButtonLocator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasEventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/npc/VillagerAssignUIElement.h"

using engine::Vector2;

namespace {

// One overlay canvas on a 1080 x 1920 screen with a "Next" button in its
// lower right; taps go through the bot's hands and the canvas hit test.
class ButtonTapTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        engine::Canvas::SetScreenSize({1080, 1920});
        root = MakeCanvas("Canvas", 0);
        next = AddButton(root, "Next", {800, 100}, {1000, 200});
        next->onClick.Subscribe([this] { ++clicks; });
        engine::CanvasEventSystem::Current();
        rt.Frame(0.02f);
    }
    engine::GameObject* MakeCanvas(const char* name, int order) {
        engine::GameObject* go = rt.CreateObject(name);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>()->sortingOrder = order;
        return go;
    }
    engine::Image* AddPanel(engine::GameObject* parent, const char* name, Vector2 min,
                            Vector2 max) {
        engine::GameObject* go = rt.CreateObject(name, &parent->GetTransform());
        auto* r = go->AddComponent<engine::RectTransform>();
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = min;
        r->sizeDelta = max - min;
        return go->AddComponent<engine::Image>();
    }
    engine::Button* AddButton(engine::GameObject* parent, const char* name, Vector2 min,
                              Vector2 max) {
        return AddPanel(parent, name, min, max)->GetGameObject().AddComponent<engine::Button>();
    }
    // What the bot does in a frame: feed, maybe tap, then the frame runs.
    bool TapFrame(const char* name) {
        engine::InputService& input = engine::InputService::Current();
        // Feed comes before the tap, and also runs when no tap follows; IdleFrame is this same
        // step without the tap, and lets a finger already down be lifted.
        hands.Feed(input, {0, 0});
        bool isTapped = false;
        if (engine::Button* b = bot::ButtonLocator::Find(name)) {
            Vector2 screen;
            // The short circuit keeps Tap from running on a point that TapPoint didn't fill in. A
            // false result can thus mean not found, covered or a tap still under way.
            isTapped = bot::ButtonLocator::TapPoint(*b, screen) && hands.Tap(input, screen);
        }
        rt.Frame(0.02f);
        return isTapped;
    }
    void IdleFrame() {
        hands.Feed(engine::InputService::Current(), {0, 0});
        rt.Frame(0.02f);
    }

    engine::Runtime rt;
    engine::GameObject* root = nullptr;
    engine::Button* next = nullptr;
    bot::BotInput hands;
    int clicks = 0;
};

TEST_F(ButtonTapTest, ATapAtTheButtonsScreenPointClicksItOnce) {
    ASSERT_EQ(bot::ButtonLocator::Find("Next"), next);
    Vector2 screen;
    ASSERT_TRUE(bot::ButtonLocator::TapPoint(*next, screen));
    // The middle of the button: (800 + 1000) / 2 = 900 and (100 + 200) / 2 = 150.
    EXPECT_NEAR(screen.x, 900, 0.5f);
    EXPECT_NEAR(screen.y, 150, 0.5f);
    EXPECT_TRUE(TapFrame("Next"));
    // The finger from TapFrame is still down, so a second tap is refused.
    EXPECT_FALSE(hands.Tap(engine::InputService::Current(), screen)) << "one tap at a time";
    IdleFrame();
    IdleFrame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(hands.IsTapDown());
    EXPECT_TRUE(engine::InputService::Current().ActiveFingers().empty()) << "the finger is lifted";
}

TEST_F(ButtonTapTest, AMissingHiddenOrDisabledButtonIsNotFound) {
    EXPECT_EQ(bot::ButtonLocator::Find("Answer"), nullptr);
    next->interactable = false;
    EXPECT_EQ(bot::ButtonLocator::Find("Next"), nullptr);
    next->interactable = true;
    next->GetGameObject().SetActive(false);
    EXPECT_EQ(bot::ButtonLocator::Find("Next"), nullptr);
}

TEST_F(ButtonTapTest, ACoveredButtonIsTappedWhereItShowsOrNotAtAll) {
    // A panel of a canvas above covers the button's left half.
    engine::GameObject* top = MakeCanvas("Pop-up", 5);
    AddPanel(top, "Cover", {700, 0}, {900, 300});
    rt.Frame(0.02f);
    Vector2 screen;
    ASSERT_TRUE(bot::ButtonLocator::TapPoint(*next, screen));
    // The cover ends at x = 900 and the button at 1000, so a good point lies between; the button's
    // middle, 900, is no longer enough.
    EXPECT_GT(screen.x, 900) << "the free half";
    TapFrame("Next");
    IdleFrame();
    IdleFrame();
    EXPECT_EQ(clicks, 1);

    // Now x 700 to 1080 and y 0 to 300 are covered, which takes in the entire button.
    AddPanel(top, "Full cover", {700, 0}, {1080, 300});
    rt.Frame(0.02f);
    EXPECT_FALSE(bot::ButtonLocator::TapPoint(*next, screen));
    EXPECT_FALSE(TapFrame("Next"));
}

TEST_F(ButtonTapTest, ATapAtASlidersPointSetsItsValueThereUnlessCovered) {
    engine::Image* track = AddPanel(root, "Villager Slider Mill", {100, 500}, {500, 540});
    track->raycastTarget = true;
    auto* slider = track->GetGameObject().AddComponent<engine::Slider>();
    rt.Frame(0.02f);
    Vector2 screen;
    ASSERT_TRUE(bot::ButtonLocator::SliderPoint(*slider, 0.75f, screen));
    // Three quarters along the 400 wide track: 100 + 0.75 * 400 = 400, at half height 520.
    EXPECT_NEAR(screen.x, 400, 0.5f);
    EXPECT_NEAR(screen.y, 520, 0.5f);
    engine::InputService& input = engine::InputService::Current();
    hands.Feed(input, {0, 0});
    ASSERT_TRUE(hands.Tap(input, screen));
    rt.Frame(0.02f);
    IdleFrame();
    EXPECT_NEAR(slider->Value(), 0.75f, 0.01f);

    engine::GameObject* top = MakeCanvas("Pop-up", 5);
    // The cover spans x 300 to 600, so it hides the point at 400 for 0.75 but not the one at 200
    // for 0.25.
    AddPanel(top, "Cover", {300, 450}, {600, 600});
    rt.Frame(0.02f);
    EXPECT_FALSE(bot::ButtonLocator::SliderPoint(*slider, 0.75f, screen));
    EXPECT_TRUE(bot::ButtonLocator::SliderPoint(*slider, 0.25f, screen)) << "the free part";
}

TEST(AssignVillagerStrategyTest, TheSliderFractionAsksForExactlyTheWantedCount) {
    for (int capacity = 1; capacity <= 6; ++capacity)
        for (int wanted = 0; wanted <= capacity; ++wanted) {
            // A round trip over 27 pairs: the fraction is put back through the UI's own
            // conversion, which must give the same count, not one more or less through rounding.
            const float f = bot::AssignVillagerStrategy::SliderFractionFor(wanted, capacity);
            EXPECT_EQ(game::VillagerAssignUIElement::TargetOf(f, capacity), wanted)
                << wanted << " of " << capacity;
        }
    // With no room at all the result is 0 rather than a division by zero.
    EXPECT_EQ(bot::AssignVillagerStrategy::SliderFractionFor(2, 0), 0.0f);
    EXPECT_EQ(bot::AssignVillagerStrategy::SliderFractionFor(9, 3), 1.0f)
        << "more than fits asks for all";
}

}  // namespace
