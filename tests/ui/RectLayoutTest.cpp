/*
 * Checks where rectangles land on screen, from anchors and pivots up to the layout groups that
 * place children. Most tests build a small tree, force a layout and compare screen corners with
 * values worked out by hand. The layout has to run again after a change of screen, scale or group
 * setting, which ScreenRect or an explicit rebuild does. LayoutGroupTest gives its tests one fixed
 * panel, and the last test looks up layout fields by name.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

namespace engine {
namespace {

using RectLayoutTest = UiTest;

// Anchors, pivots and scale-with-screen-size at several screens: the
// reference portrait, half of it, and landscape (where matching halfway
// between width and height keeps the scale at 1).
TEST_F(RectLayoutTest, AnchorsAndPivotsFollowTheScreen) {
    // Anchor and pivot both sit at the top-right corner, so the position is an inset from it: on
    // the reference screen the right edge is 1080 - 20 = 1060 and the top 1920 - 30 = 1890.
    RectTransform* corner = AddRect(Root(), "corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    // Stretched across the lower half. On stretched axes the size is added to the anchored span,
    // so -40 with a middle pivot leaves 20 units free on each side.
    RectTransform* band = AddRect(Root(), "band", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 0});
    // The pivot is the top-left corner, so the box hangs to the right of and below the screen's
    // centre.
    RectTransform* centred = AddRect(Root(), "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {10, 0}, {100, 50});
    struct Case {
        Vector2 screen;
        float scale;
        Rect corner, band, centred;
    };
    // Offsets and sizes shrink with the scale: at half size the corner's inset of 20 becomes 10
    // pixels. In landscape the two ratios are 16/9 and 9/16, whose product is 1; a plain average
    // would give about 1.17.
    const Case cases[] = {
        {{1080, 1920}, 1, {{860, 1790}, {1060, 1890}}, {{20, 0}, {1060, 960}}, {{550, 910}, {650, 960}}},
        {{540, 960}, 0.5f, {{430, 895}, {530, 945}}, {{10, 0}, {530, 480}}, {{275, 455}, {325, 480}}},
        {{1920, 1080}, 1, {{1700, 950}, {1900, 1050}}, {{20, 0}, {1900, 540}}, {{970, 490}, {1070, 540}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << "x" << c.screen.y);
        Canvas::SetScreenSize(c.screen);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
        ExpectRect(ScreenRect(*corner), c.corner.min, c.corner.max);
        ExpectRect(ScreenRect(*band), c.band.min, c.band.max);
        ExpectRect(ScreenRect(*centred), c.centred.min, c.centred.max);
    }
}

TEST_F(RectLayoutTest, ChildrenFollowParentRectAndScale) {
    RectTransform* parent = AddRect(Root(), "parent", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 200});
    // Takes the right half and lower half of the parent's (100,100)-(300,300), with no size of its
    // own.
    RectTransform* child = AddRect(&parent->GetGameObject(), "child", {0.5f, 0}, {1, 0.5f}, {0, 0}, {0, 0}, {0, 0});
    ExpectRect(ScreenRect(*child), {200, 100}, {300, 200});
    // The parent's scale, about its pivot, scales the child with it.
    parent->GetTransform().SetLocalScale({2, 2, 1});
    // Distances from the pivot at (100,100) double: the child's left edge goes from 100 units away
    // to 200, its right edge from 200 to 400.
    ExpectRect(ScreenRect(*child), {300, 100}, {500, 300});
}

// Tweens and scripts move transforms; the move becomes the anchored position
// instead of being undone by the next layout.
TEST_F(RectLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* box = AddRect(Root(), "box", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
    // Called for the layout, not the result: the box has to be in place before it is moved.
    ScreenRect(*box);
    box->GetTransform().SetPosition({300, 400, 0});
    // The frame turns the moved transform into a new anchored position. With anchors at the origin
    // the two have the same numbers.
    Step();
    EXPECT_NEAR(box->anchoredPosition.x, 300, 1e-3f);
    EXPECT_NEAR(box->anchoredPosition.y, 400, 1e-3f);
    ExpectRect(ScreenRect(*box), {275, 375}, {325, 425});
}

TEST_F(RectLayoutTest, ScreenPointsMapToLocalPointsAndHits) {
    RectTransform* box = AddRect(Root(), "box", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {100, 50});
    ScreenRect(*box);
    Vector2 local;
    // Local points count from the pivot, here the bottom-left corner: (150,210) - (100,200) =
    // (50,10).
    ASSERT_TRUE(box->ScreenPointToLocal({150, 210}, local));
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 10, 1e-3f);
    // One pixel inside the top-right corner, then one pixel past the right edge.
    EXPECT_TRUE(box->ContainsScreenPoint({199, 249}));
    EXPECT_FALSE(box->ContainsScreenPoint({201, 220}));
}

// A world-space canvas is hit through the installed projection.
TEST_F(RectLayoutTest, WorldSpaceCanvasIsHitThroughTheProjection) {
    // Made without a parent, so it is a canvas of its own and not part of the fixture's overlay.
    // That one has no images and adds no hits.
    GameObject* world = rt.CreateObject("World Canvas");
    auto* rect = world->AddComponent<RectTransform>();
    rect->sizeDelta = {2, 1};
    world->AddComponent<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    world->GetTransform().SetPosition({10, 5, 0});
    world->AddComponent<Image>();
    // A simple projection: 100 pixels per world unit.
    Canvas::SetWorldToScreen([](const Vector3& w, Vector2& s) {
        s = {w.x * 100, w.y * 100};
        return true;
    });
    LayoutRebuilder::RebuildAllCanvases();
    // The canvas is 2 x 1 units around (10,5), which projects to x 900 to 1100 and y 450 to 550.
    // 1050 is inside, 1150 is not.
    EXPECT_TRUE(CanvasEventSystem::Current().IsPointOverCanvas({1050, 520}));
    EXPECT_FALSE(CanvasEventSystem::Current().IsPointOverCanvas({1150, 520}));
    // Clears the projection for later tests and shows that without one the canvas can't be hit.
    Canvas::SetWorldToScreen(nullptr);
    EXPECT_FALSE(CanvasEventSystem::Current().IsPointOverCanvas({1050, 520}));
}

class LayoutGroupTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A 400 x 300 panel with its bottom-left corner at (100, 100).
        panel = AddRect(Root(), "panel", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 300});
    }
    // The centre anchors and zero position are only a start; the group under test overwrites the
    // placement.
    RectTransform* Child(const std::string& name, Vector2 size) {
        return AddRect(&panel->GetGameObject(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    }
    RectTransform* panel = nullptr;
};

TEST_F(LayoutGroupTest, HorizontalRowSkipsInactiveAndIgnoredChildren) {
    auto* row = panel->GetGameObject().AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    // Left is 5 and top is 7. The children start at x = 100 + 5 = 105.
    row->padding = {5, 0, 7, 0};
    RectTransform* a = Child("a", {100, 50});
    Child("hidden", {30, 30})->GetGameObject().SetActive(false);
    RectTransform* b = Child("b", {50, 40});
    Child("ignored", {30, 30})->GetGameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    RectTransform* c = Child("c", {20, 60});
    LayoutRebuilder::ForceRebuildLayout(*panel);
    // Top of the panel is y = 400; padding top 7 puts the row's top at 393.
    ExpectRect(ScreenRect(*a), {105, 343}, {205, 393});
    // 205 + 10 = 215: the hidden child between a and b takes neither width nor a gap. The same
    // holds for the ignored one before c.
    ExpectRect(ScreenRect(*b), {215, 353}, {265, 393});
    ExpectRect(ScreenRect(*c), {275, 333}, {295, 393});

    // Centred: the row of 190 units sits in the middle of the 395-wide space.
    row->childAlignment = TextAnchor::MiddleCenter;
    LayoutRebuilder::ForceRebuildLayout(*panel);
    // 190 is 100 + 50 + 20 plus two gaps of 10, so left is 105 + 102.5 = 207.5. Padding narrows
    // the space before the row is centred in it.
    const float left = 105 + (395 - 190) / 2.0f;
    const float midY = 100 + (293 / 2.0f);
    ExpectRect(ScreenRect(*a), {left, midY - 25}, {left + 100, midY + 25});
}

TEST_F(LayoutGroupTest, VerticalColumnControlsAndExpandsSizes) {
    auto* column = panel->GetGameObject().AddComponent<VerticalLayoutGroup>();
    column->spacing = 20;
    column->childControlWidth = true;
    column->childControlHeight = true;
    column->childForceExpandWidth = true;
    RectTransform* a = Child("a", {10, 50});
    RectTransform* b = Child("b", {10, 50});
    // The only child with a flexible height, so all the spare height goes to it.
    b->GetGameObject().AddComponent<LayoutElement>()->flexibleHeight = 1;
    LayoutRebuilder::ForceRebuildLayout(*panel);
    // a keeps its 50; b takes the rest of 300 - 50 - 20.
    ExpectRect(ScreenRect(*a), {100, 350}, {500, 400});
    ExpectRect(ScreenRect(*b), {100, 100}, {500, 330});
}

TEST_F(LayoutGroupTest, GridFillsRowsAndCountsColumns) {
    auto* grid = panel->GetGameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 5};
    std::vector<RectTransform*> cells;
    // The 1 x 1 size is there to be replaced by cellSize.
    for (int i = 0; i < 5; ++i) cells.push_back(Child("cell" + std::to_string(i), {1, 1}));

    int columns = 0, rows = 0;
    grid->CountCells(*panel, 5, columns, rows);  // 400 wide: 3 cells of 110 fit (330 + 100 > 400)
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, 2);
    LayoutRebuilder::ForceRebuildLayout(*panel);
    // Index 4 is row 1, column 1: left is 100 + 110 = 210 and top is 400 - 85 = 315. Rows fill
    // from the top down.
    ExpectRect(ScreenRect(*cells[4]), {210, 235}, {310, 315});

    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    LayoutRebuilder::ForceRebuildLayout(*panel);
    // With two columns index 4 moves to row 2, column 0, whose top is 400 - 2 * 85 = 230.
    ExpectRect(ScreenRect(*cells[4]), {100, 150}, {200, 230});  // third row, first column
    ExpectRect(ScreenRect(*cells[1]), {210, 320}, {310, 400});
}

TEST_F(LayoutGroupTest, LayoutFieldsAreReflectedForContent) {
    const TypeInfo* info = TypeRegistry::FindByName("HorizontalLayoutGroup");
    // ASSERT, because info is dereferenced below. The field names are plain strings, so renaming a
    // member fails here at run time and not in the build.
    ASSERT_NE(info, nullptr);
    for (const char* field : {"padding", "childAlignment", "spacing", "childControlWidth", "childForceExpandHeight"})
        EXPECT_NE(info->FindField(field), nullptr) << field;
    ASSERT_NE(TypeRegistry::FindByName("RectTransform"), nullptr);
    EXPECT_NE(TypeRegistry::FindByName("RectTransform")->FindField("anchoredPosition"), nullptr);
}

}  // namespace
}  // namespace engine
