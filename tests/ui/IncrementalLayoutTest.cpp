/*
 * Checks that the canvas layout runs only when something changed, and then gives the same result
 * as a full layout. The fixture builds a small tree and lets it settle, so tests can compare the
 * rebuild counter before and after a change and a frame. A table of changes feeds one
 * parameterized test, which also compares all positions with a forced rebuild. Further tests cover
 * separate canvases, frames with finger events, canvases made between frames and the list of root
 * canvases.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// A row of three boxes in a panel, a label, a slider with its fill and a
// toggle with its mark, laid out by the frames of the runtime.
class IncrementalLayoutTest : public UiTest {
public:
    // Public, like DestroyBox and MainCanvas, because the functions in the table of changes are
    // not members of the fixture.
    RectTransform* AddToRow(const std::string& name) {
        return AddRect(&panel->GetGameObject(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                       {0, 0}, {30, 30});
    }
    void DestroyBox(size_t i) { rt.Destroy(&boxes[i]->GetGameObject()); }
    Canvas& MainCanvas() { return *canvas; }

protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = AddRect(Root(), "panel", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300});
        row = panel->GetGameObject().AddComponent<HorizontalLayoutGroup>();
        row->spacing = 10;
        for (const char* name : {"a", "b", "c"})
            boxes.push_back(AddRect(&panel->GetGameObject(), name, {0.5f, 0.5f}, {0.5f, 0.5f},
                                    {0.5f, 0.5f}, {0, 0}, {100, 50}));
        // Only b asks for a width of its own, 80, which the row applies because it controls its
        // children's width.
        element = boxes[1]->GetGameObject().AddComponent<LayoutElement>();
        element->preferredWidth = 80;
        row->childControlWidth = true;
        label = AddRect(Root(), "label", {0, 0}, {0, 0}, {0, 0}, {600, 100}, {200, 50})
                    ->GetGameObject()
                    .AddComponent<Text>();
        label->text = "12";
        RectTransform* bar =
            AddRect(Root(), "slider", {0, 0}, {0, 0}, {0, 0}, {600, 300}, {200, 20});
        fill = AddRect(&bar->GetGameObject(), "fill", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
        slider = bar->GetGameObject().AddComponent<Slider>();
        slider->fillRect = fill;
        RectTransform* box =
            AddRect(Root(), "toggle", {0, 0}, {0, 0}, {0, 0}, {600, 500}, {40, 40});
        mark = AddPanel(&box->GetGameObject(), "mark", {0, 0}, {40, 40});
        toggle = box->GetGameObject().AddComponent<Toggle>();
        toggle->graphic = mark;
        Settle();
    }

    // Runs two frames so that tests take their counts from a tree at rest, after the work that
    // SetUp or a new component has caused.
    void Settle() {
        Step();
        Step();
    }
    static uint64_t Rebuilds() { return LayoutRebuilder::RebuildCount(); }
    // The rect is relative to the pivot, so a box 100 wide with a centred pivot has min.x -50.
    // Adding it to the position gives the left edge, as long as nothing is scaled or rotated.
    float Left(RectTransform* r) const {
        return r->GetTransform().Position().x + r->GetRect().min.x;
    }

    // Every rect's local position, to compare with a full layout.
    std::vector<Vector3> Positions() {
        std::vector<Vector3> out;
        std::vector<RectTransform*> rects;
        Root()->GetComponentsInChildren<RectTransform>(rects, true);
        for (RectTransform* r : rects) out.push_back(r->GetTransform().LocalPosition());
        return out;
    }

public:
    RectTransform* panel = nullptr;
    HorizontalLayoutGroup* row = nullptr;
    std::vector<RectTransform*> boxes;
    LayoutElement* element = nullptr;
    Text* label = nullptr;
    RectTransform* fill = nullptr;
    Slider* slider = nullptr;
    Image* mark = nullptr;
    Toggle* toggle = nullptr;
};

TEST_F(IncrementalLayoutTest, AnUnchangedTreeIsNotLaidOutAgain) {
    // SetUp has already settled the tree, so every rebuild from here on would be one without a
    // cause.
    const uint64_t before = Rebuilds();
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(Rebuilds(), before);
    // A value written back unchanged is no change either.
    boxes[0]->sizeDelta = boxes[0]->sizeDelta;
    // A separate string with equal text, so it is the content that must count and not the act of
    // writing.
    label->text = std::string("12");
    Step();
    EXPECT_EQ(Rebuilds(), before);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct Change {
    const char* name;
    std::function<void(IncrementalLayoutTest&)> apply;
};

// GoogleTest finds this through the type's namespace and uses it to print the parameter. Without
// it, a failure would show the raw bytes of the struct.
void PrintTo(const Change& change, std::ostream* out) {
    *out << change.name;
}

class LayoutChangeTest : public IncrementalLayoutTest,
                         public testing::WithParamInterface<Change> {};

// Each change lays the canvas out once, in the frame it was made, and the
// result is what a full layout gives.
TEST_P(LayoutChangeTest, AChangeLaysTheCanvasOutOnceAndCompletely) {
    // Counted from the settled tree, so exactly one rebuild must follow, in the first frame after
    // the change.
    const uint64_t before = Rebuilds();
    GetParam().apply(*this);
    Step();
    EXPECT_EQ(Rebuilds(), before + 1);
    Step();
    EXPECT_EQ(Rebuilds(), before + 1) << "laid out again without a change";
    // Saved before the forced rebuild, which then serves as the reference. Both lists come from
    // the same walk over the tree, so equal indices mean the same rect.
    const std::vector<Vector3> incremental = Positions();
    LayoutRebuilder::RebuildCanvas(*canvas);
    EXPECT_EQ(Positions(), incremental) << "a full layout moved something the incremental one left";
}

// Each entry must differ from what SetUp leaves, such as spacing 4 against 10 or text "13" against
// "12". An entry that changes nothing would cause no rebuild and fail the count.
const Change kChanges[] = {
    {"Size",
     [](IncrementalLayoutTest& t) {
         t.boxes[0]->sizeDelta = {120, 50};
     }},
    {"AnchoredPosition",
     [](IncrementalLayoutTest& t) {
         t.panel->anchoredPosition = {150, 120};
     }},
    {"Anchors",
     [](IncrementalLayoutTest& t) {
         t.panel->anchorMax = {0.5f, 0.5f};
     }},
    {"Pivot",
     [](IncrementalLayoutTest& t) {
         t.boxes[2]->pivot = {0, 0};
     }},
    {"TransformMoved",
     [](IncrementalLayoutTest& t) {
         // Moves the object through its transform, without writing any field of the RectTransform,
         // and must be noticed all the same.
         t.fill->GetTransform().SetLocalPosition({5, 5, 0});
     }},
    {"Text", [](IncrementalLayoutTest& t) { t.label->text = "13"; }},
    {"ChildAdded", [](IncrementalLayoutTest& t) { t.AddToRow("d"); }},
    {"ChildDestroyed", [](IncrementalLayoutTest& t) { t.DestroyBox(0); }},
    {"ChildDeactivated",
     [](IncrementalLayoutTest& t) { t.boxes[0]->GetGameObject().SetActive(false); }},
    {"ElementDisabled", [](IncrementalLayoutTest& t) { t.element->SetEnabled(false); }},
    {"ElementSetting", [](IncrementalLayoutTest& t) { t.element->preferredWidth = 60; }},
    {"GroupSetting", [](IncrementalLayoutTest& t) { t.row->spacing = 4; }},
    {"GroupPadding", [](IncrementalLayoutTest& t) { t.row->padding.left = 8; }},
    {"GroupDisabled", [](IncrementalLayoutTest& t) { t.row->SetEnabled(false); }},
    {"SliderValue", [](IncrementalLayoutTest& t) { t.slider->value = 0.5f; }},
    {"ToggleField", [](IncrementalLayoutTest& t) { t.toggle->isOn = false; }},
    {"ToggleMarkDisabled", [](IncrementalLayoutTest& t) { t.mark->SetEnabled(false); }},
    {"ScreenSize",
     [](IncrementalLayoutTest&) {
         // The screen size is static and not part of one canvas, so the fixture argument is not
         // needed.
         Canvas::SetScreenSize({720, 1280});
     }},
    {"CanvasReference",
     [](IncrementalLayoutTest& t) {
         t.MainCanvas().referenceResolution = {540, 960};
     }},
    {"ComponentAdded",
     [](IncrementalLayoutTest& t) { t.boxes[2]->GetGameObject().AddComponent<LayoutElement>(); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, LayoutChangeTest, testing::ValuesIn(kChanges),
                         [](const testing::TestParamInfo<Change>& info) {
                             // Names each case after its change instead of by its index, so a
                             // failure shows which change broke.
                             return std::string(info.param.name);
                         });

TEST_F(IncrementalLayoutTest, ADisabledChildDropsOutOfTheRowAndComesBack) {
    const float firstLeft = Left(boxes[0]);
    const float secondLeft = Left(boxes[1]);
    EXPECT_NEAR(secondLeft - firstLeft, 110, 1e-3f);  // 100 wide and 10 apart
    boxes[0]->GetGameObject().SetActive(false);
    Step();
    // With a gone, b takes its place at the start of the row.
    EXPECT_NEAR(Left(boxes[1]), firstLeft, 1e-3f);
    EXPECT_NEAR(Left(boxes[2]), firstLeft + 90, 1e-3f);  // b is 80 wide
    // Back in the row, a pushes b to its old place, so leaving and returning loses nothing.
    boxes[0]->GetGameObject().SetActive(true);
    Step();
    EXPECT_NEAR(Left(boxes[1]), secondLeft, 1e-3f);
}

TEST_F(IncrementalLayoutTest, OnlyTheCanvasThatChangedIsLaidOut) {
    Canvas* other = MakeCanvas("Other", 1);
    AddRect(&other->GetGameObject(), "x", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    // Lays out the new canvas first, so that its own first layout does not count below.
    Step();
    const uint64_t before = Rebuilds();
    boxes[0]->sizeDelta = {90, 50};
    Step();
    // One rebuild and not two: the second canvas is left alone.
    EXPECT_EQ(Rebuilds(), before + 1);
}

// A frame with finger events lays changed trees out before the hit test, and
// not again after LateUpdate.
TEST_F(IncrementalLayoutTest, AFrameWithFingersLaysOutOnceBeforeTheHitTest) {
    // Gives the first box a graphic that a finger can hit. Settle then takes in this change before
    // the count.
    boxes[0]->GetGameObject().AddComponent<Image>();
    Settle();
    const uint64_t before = Rebuilds();
    panel->anchoredPosition = {300, 100};
    // Left still returns the old place, because no frame has run since the panel moved by 200, so
    // 200 is added, and 5 more to be inside the box. In the old layout this point lies in box c
    // (100 + 10 + 80 + 10 = 200 from the left), which has no image. 375 is 25 below the panel's
    // top edge at 400.
    const Vector2 inFirstBox{Left(boxes[0]) + 200 + 5, 375};
    Down(inFirstBox);
    EXPECT_EQ(Rebuilds(), before + 1);
    // The hit is possible only if the new layout was in place before the hit test.
    EXPECT_TRUE(CanvasEventSystem::Current().IsPointerOverCanvas(0));
    Up(inFirstBox);
    EXPECT_EQ(Rebuilds(), before + 1);
}

// Reads where its target is during Update.
class PositionProbe : public Behaviour {
public:
    RectTransform* target = nullptr;
    // Starts at a value the box never has, so a probe whose Update did not run fails the test.
    Vector3 seen{-1, -1, -1};

protected:
    // Uses the target unchecked, so it must be set before the first frame.
    void Update() override { seen = target->GetTransform().Position(); }
};

// A canvas that appears between frames (a scene taking over at the end of a
// frame) is laid out before the behaviours' first Update reads it.
TEST_F(IncrementalLayoutTest, ANewCanvasIsLaidOutBeforeUpdate) {
    Canvas* fresh = MakeCanvas("Fresh", 2);
    RectTransform* box =
        AddRect(&fresh->GetGameObject(), "box", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {10, 10});
    auto* probe = box->GetGameObject().AddComponent<PositionProbe>();
    // Set before the only frame of this test, so the probe sees what the very first Update would
    // see.
    probe->target = box;
    Step();
    EXPECT_NEAR(probe->seen.x, 100, 1e-3f);
    EXPECT_NEAR(probe->seen.y, 200, 1e-3f);
}

using RootCanvasListTest = UiTest;

// No frame runs between most of these changes and checks, so the list must be right immediately
// after each change.
TEST_F(RootCanvasListTest, FollowsEnablingSortingAndNesting) {
    Canvas* top = MakeCanvas("Top", 5);
    Canvas* world = MakeCanvas("World", 9);
    world->renderMode = Canvas::RenderMode::WorldSpace;
    const auto order = [] { return Canvas::RootCanvasesInDrawOrder(); };
    // The world-space canvas comes first despite its order of 9. The others follow by rising
    // order.
    EXPECT_EQ(order(), (std::vector<Canvas*>{world, canvas, top}));

    top->SetEnabled(false);
    EXPECT_EQ(order(), (std::vector<Canvas*>{world, canvas}));
    top->SetEnabled(true);
    // 7 is above the 5 of the top canvas, so the main canvas now comes after it.
    canvas->sortingOrder = 7;
    EXPECT_EQ(order(), (std::vector<Canvas*>{world, top, canvas}));

    // Nested in another canvas, it is laid out and drawn with that one.
    top->GetTransform().SetParent(&canvas->GetTransform());
    EXPECT_EQ(order(), (std::vector<Canvas*>{world, canvas}));
    // As a root again, it returns to the place its sorting order gives it.
    top->GetTransform().SetParent(nullptr);
    EXPECT_EQ(order(), (std::vector<Canvas*>{world, top, canvas}));

    canvas->GetGameObject().SetActive(false);
    EXPECT_EQ(order(), (std::vector<Canvas*>{world, top}));
    // The destroyed canvas must leave the list at once, and the frame below, after which the list
    // is read again, must not change that.
    rt.Destroy(&world->GetGameObject());
    EXPECT_EQ(order(), (std::vector<Canvas*>{top}));
    Step();
    EXPECT_EQ(order(), (std::vector<Canvas*>{top}));
}

}  // namespace
}  // namespace engine
