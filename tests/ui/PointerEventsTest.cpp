/*
 * Plays scripted touches on a live canvas and checks what the controls under them do. A test feeds
 * finger positions through Down, Move and Up, which run one frame per call, then reads click
 * counts, control state or what the event system says is hit or dragged. PointerEventsTest keeps
 * one button at (100,100)-(300,200) that adds to a shared click count, so a test that loops over
 * cases has to zero it. JoystickTest sets a panel across the top of the screen beside a
 * full-screen joystick, whose finger, key and gamepad input all end in one direction vector.
 * Coordinates are pixels with y pointing up.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

// Writes down every pointer call it gets, with positions and deltas.
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    void OnPointerDown(const PointerEventData& d) override { Note("down", d.position); }
    void OnPointerUp(const PointerEventData& d) override { Note("up", d.position); }
    void OnBeginDrag(const PointerEventData& d) override { Note("begin", d.position); }
    void OnDrag(const PointerEventData& d) override { Note("drag", d.delta); }
    void OnEndDrag(const PointerEventData& d) override { Note("end", d.position); }
    std::vector<std::string> calls;

private:
    // The cast drops fractions so that calls compare as exact strings. Drag passes its delta here,
    // the other calls a position: a move from (455,450) to (470,450) is noted as "drag 15,0".
    void Note(const char* what, Vector2 v) {
        calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(v.x)) + "," +
                        std::to_string(static_cast<int>(v.y)));
    }
};

class PointerEventsTest : public UiTest {
protected:
    // The base set-up has to run first, because Root() reads the canvas it makes.
    void SetUp() override {
        UiTest::SetUp();
        Image* image = AddPanel(Root(), "button", {100, 100}, {300, 200});
        button = image->GetGameObject().AddComponent<Button>();
        button->onClick.Subscribe([this] { ++clicks; });
    }
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(PointerEventsTest, ClickNeedsDownAndUpOnTheButton) {
    struct Case {
        const char* name;
        Vector2 down, up;
        int clicks;
    };
    // The first two cases share a press and differ only in where the finger ends; the third swaps
    // the ends of the second. Both ends must be on the button for a click.
    const Case cases[] = {
        {"down and up inside", {150, 150}, {160, 140}, 1},
        {"released outside", {150, 150}, {500, 500}, 0},
        {"pressed outside, released inside", {500, 500}, {150, 150}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One button serves all cases, so a click left over from the first would spoil the next
        // count.
        clicks = 0;
        Down(c.down);
        Move(c.up);
        Up(c.up);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(PointerEventsTest, PressedStateAndTintFollowTheFinger) {
    Down({150, 150});
    EXPECT_TRUE(button->IsPressed());
    // Exact equality after a single frame: the tint has to switch at once, without a fade.
    EXPECT_EQ(button->targetGraphic->Tint(), button->pressedColor);
    Up({150, 150});
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(button->targetGraphic->Tint(), button->normalColor);
}

TEST_F(PointerEventsTest, DragReportsBeginDeltasAndEnd) {
    Image* handle = AddPanel(Root(), "handle", {400, 400}, {600, 600});
    auto* rec = handle->GetGameObject().AddComponent<PointerRecorder>();
    Down({450, 450});
    Move({455, 450});  // under the drag threshold
    EXPECT_EQ(CanvasEventSystem::Current().DraggedObject(0), nullptr);
    // 20 pixels from the press is enough to start the drag. The first delta is still only 15,
    // since it counts from the last position (455,450) and not from the press.
    Move({470, 450});
    EXPECT_EQ(CanvasEventSystem::Current().DraggedObject(0), &handle->GetGameObject());
    Move({500, 460});
    Up({500, 460});
    // Order matters here: begin comes before the first drag, both from the same move, and up comes
    // before end. The 5-pixel move leaves no entry.
    const std::vector<std::string> expected = {"down 450,450", "begin 470,450", "drag 15,0", "drag 30,10",
                                               "up 500,460", "end 500,460"};
    EXPECT_EQ(rec->calls, expected);
}

// The press goes to the child's parent when the child itself has no handler.
TEST_F(PointerEventsTest, EventsBubbleToTheFirstHandlerAbove) {
    // Anchors 0 to 1 with no extra size stretch the label over the whole button, so its image
    // covers the point pressed below.
    RectTransform* label = AddRect(&button->GetGameObject(), "label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label->GetGameObject().AddComponent<Image>();
    Down({120, 120});
    Up({120, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, CanvasGroupSwitchesAndAlpha) {
    auto* outer = Root()->AddComponent<CanvasGroup>();
    auto* inner = button->GetGameObject().AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    inner->alpha = 0.4f;
    // Group alphas multiply down the hierarchy: 0.5 * 0.4 = 0.2. Ignoring the parent groups leaves
    // the inner 0.4 alone.
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(button->GetGameObject()), 0.2f, 1e-6f);
    EXPECT_NEAR(button->targetGraphic->DrawColor().w, 0.2f, 1e-6f);
    inner->ignoreParentGroups = true;
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(button->GetGameObject()), 0.4f, 1e-6f);
    // Put back so that the outer group's interactable switch reaches the button again.
    inner->ignoreParentGroups = false;

    // Not interactable: still over the canvas, but no click.
    outer->interactable = false;
    Down({150, 150});
    EXPECT_TRUE(CanvasEventSystem::Current().IsPointerOverCanvas(0));
    Up({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsInteractable());

    // Not blocking: the touch passes to the world.
    outer->interactable = true;
    // Only the inner group changes, and the outer one is interactable again, so a lost click here
    // can only come from the raycast switch.
    inner->blocksRaycasts = false;
    Down({150, 150});
    EXPECT_FALSE(CanvasEventSystem::Current().IsPointerOverCanvas(0));
    EXPECT_FALSE(Input().IsFingerOverCanvas(0));
    Up({150, 150});
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerEventsTest, HigherSortingOrderIsHitFirst) {
    Canvas* top = MakeCanvas("Top", 5);
    // The cover spans the screen and has no handler, so a press that stops at it clicks nothing,
    // although the button lies under the same point.
    Image* cover = AddPanel(&top->GetGameObject(), "cover", {0, 0}, {1080, 1920});
    Down({150, 150});
    Up({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(CanvasEventSystem::Current().Raycast({150, 150}), cover);
    // Below the first canvas's order of 0, the cover now loses to the button. The new order has to
    // count from the next press on.
    top->sortingOrder = -1;
    Down({150, 150});
    Up({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, SliderFollowsPressAndDrag) {
    Image* track = AddPanel(Root(), "slider", {100, 500}, {500, 540});
    auto* slider = track->GetGameObject().AddComponent<Slider>();
    RectTransform* fill = AddRect(&track->GetGameObject(), "fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    slider->fillRect = fill;
    std::vector<float> changes;
    slider->onValueChanged.Subscribe([&changes](float v) { changes.push_back(v); });
    // The value is the finger's place along the 400-pixel track: (400 - 100) / 400 = 0.75. The
    // press alone sets it, with no drag needed.
    Down({400, 520});
    EXPECT_NEAR(slider->Value(), 0.75f, 1e-5f);
    Move({200, 520});
    Move({50, 520});  // past the start: clamped
    Up({50, 520});
    EXPECT_EQ(slider->Value(), 0);
    // One change each for 0.75, 0.25 and 0; lifting the finger at the same spot adds none. ASSERT
    // stops the test before changes[1] could be read out of range.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[1], 0.25f, 1e-5f);
    slider->SetValue(0.5f);
    // Half of the track from its left edge: 100 + 0.5 * 400 = 300.
    ExpectRect(ScreenRect(*fill), {100, 500}, {300, 540});
}

TEST_F(PointerEventsTest, ToggleGroupKeepsOneOn) {
    auto* group = Root()->AddComponent<ToggleGroup>();
    Toggle* toggles[2];
    for (int i = 0; i < 2; ++i) {
        Image* box = AddPanel(Root(), "toggle", {600.0f + i * 200, 100}, {700.0f + i * 200, 200});
        // Kept inactive while the fields are set, so the toggle first becomes active with its
        // group and starting state in place.
        box->GetGameObject().SetActive(false);
        toggles[i] = box->GetGameObject().AddComponent<Toggle>();
        toggles[i]->group = group;
        toggles[i]->isOn = i == 0;
        box->GetGameObject().SetActive(true);
    }
    // The second box spans x 800 to 900. Turning it on has to turn the first one off through the
    // group.
    Down({850, 150});
    Up({850, 150});
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
    Down({850, 150});  // the one on stays on
    Up({850, 150});
    EXPECT_TRUE(toggles[1]->IsOn());
}

class JoystickTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = AddPanel(Root(), "panel", {0, 1600}, {1080, 1920});
        RectTransform* area = AddRect(Root(), "joystick", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        RectTransform* background = AddRect(&area->GetGameObject(), "background", {0, 0}, {0, 0}, {0.5f, 0.5f},
                                            {0, 0}, {240, 240});
        // The background moves under the finger, so its image must not count as a canvas hit
        // itself.
        background->GetGameObject().AddComponent<Image>()->raycastTarget = false;
        // Anchored and pivoted at the middle of the background, so the knob's anchoredPosition is
        // directly its offset from the centre.
        RectTransform* knob = AddRect(&background->GetGameObject(), "knob", {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {0.5f, 0.5f}, {0, 0}, {80, 80});
        // Inactive until the joystick has its parts and radius, so it isn't activated half set up.
        area->GetGameObject().SetActive(false);
        joystick = area->GetGameObject().AddComponent<FloatingJoystick>();
        joystick->background = background;
        joystick->knob = knob;
        // With a radius of 100, a drag of 50 pixels reads as 0.5.
        joystick->radius = 100;
        area->GetGameObject().SetActive(true);
    }
    Vector2 Direction() { return joystick->Direction(); }
    Image* panel = nullptr;
    FloatingJoystick* joystick = nullptr;
};

TEST_F(JoystickTest, PressOverPanelIsTheCanvasAndLeavesTheStick) {
    Down({500, 1700});
    EXPECT_TRUE(CanvasEventSystem::Current().IsPointerOverCanvas(0));
    EXPECT_TRUE(Input().IsFingerOverCanvas(0));
    // A long drag, which would give full deflection had the stick taken the press. The finger
    // belongs to the panel until it lifts.
    Move({700, 1700});
    EXPECT_FALSE(joystick->IsActive());
    EXPECT_EQ(Direction(), Vector2(0, 0));
    Up({700, 1700});

    Down({500, 800});
    // A finger that holds the stick doesn't count as over the canvas, unlike one on the panel.
    EXPECT_FALSE(CanvasEventSystem::Current().IsPointerOverCanvas(0));
    EXPECT_TRUE(joystick->IsHeldByFinger());
    EXPECT_TRUE(joystick->background->GetGameObject().IsActiveSelf());
    Move({550, 800});
    EXPECT_NEAR(Direction().x, 0.5f, 1e-5f);
    EXPECT_NEAR(Direction().y, 0, 1e-5f);
}

TEST_F(JoystickTest, KnobIsClampedToTheRadius) {
    Down({500, 800});
    struct Case {
        Vector2 finger, direction, knob;
    };
    // The one press at (500,800) stays the origin for all cases. The first offset (30,-40) is 50
    // long and passes unchanged; the last, (-300,-400), is 500 long and shrinks by 100/500 to
    // (-60,-80). Direction is the knob offset divided by the radius.
    const Case cases[] = {
        {{530, 760}, {0.3f, -0.4f}, {30, -40}},
        {{800, 800}, {1, 0}, {100, 0}},
        {{200, 400}, {-0.6f, -0.8f}, {-60, -80}},
    };
    for (const Case& c : cases) {
        Move(c.finger);
        EXPECT_NEAR(Direction().x, c.direction.x, 1e-4f);
        EXPECT_NEAR(Direction().y, c.direction.y, 1e-4f);
        EXPECT_NEAR(joystick->knob->anchoredPosition.x, c.knob.x, 1e-3f);
        EXPECT_NEAR(joystick->knob->anchoredPosition.y, c.knob.y, 1e-3f);
    }
    // The background sits where the finger went down.
    const Rect r = ScreenRect(*joystick->background);
    EXPECT_NEAR(r.Center().x, 500, 1e-3f);
    EXPECT_NEAR(r.Center().y, 800, 1e-3f);
    Up({200, 400});
    EXPECT_EQ(Direction(), Vector2(0, 0));
    EXPECT_FALSE(joystick->background->GetGameObject().IsActiveSelf());
}

TEST_F(JoystickTest, ResetReleasesUntilTheFingerLifts) {
    Down({500, 800});
    Move({600, 800});
    joystick->Reset();
    EXPECT_EQ(Direction(), Vector2(0, 0));
    EXPECT_EQ(joystick->knob->anchoredPosition, Vector2(0, 0));
    // The finger is still down, but after Reset its moves must not bring the direction back. Only
    // a new press does.
    Move({650, 800});
    EXPECT_EQ(Direction(), Vector2(0, 0));
    Up({650, 800});
    Down({100, 100});
    Move({100, 150});
    EXPECT_NEAR(Direction().y, 0.5f, 1e-5f);
}

TEST_F(JoystickTest, KeyboardAndGamepadFeedTheSameDirection) {
    // Fed input shows in the direction only after a frame, hence the Step after each feed.
    Input().FeedKey(Key::W, true);
    Step();
    EXPECT_EQ(Direction(), Vector2(0, 1));
    Input().FeedKey(Key::D, true);
    Step();
    // Two keys give (1,1), scaled back to length 1, so a diagonal is no faster than a straight
    // line.
    EXPECT_NEAR(Direction().x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(Direction().y, std::sqrt(0.5f), 1e-5f);
    EXPECT_TRUE(joystick->IsActive());
    // A finger on the stick wins over the keys.
    Down({500, 800});
    // W and D are still held here; the result has no trace of either.
    Move({500, 750});
    EXPECT_NEAR(Direction().x, 0, 1e-5f);
    EXPECT_NEAR(Direction().y, -0.5f, 1e-5f);
    Up({500, 750});
    // Both keys are let go first so that the gamepad is the only source left.
    Input().FeedKey(Key::W, false);
    Input().FeedKey(Key::D, false);
    Input().FeedGamepadStick({-1, 0});
    Step();
    EXPECT_NEAR(Direction().x, -1, 1e-5f);
}

}  // namespace
}  // namespace engine
