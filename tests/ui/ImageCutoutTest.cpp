/*
 * Checks how one image cuts a hole into another, both as geometry and for touches. The fixture
 * links a dark image to its cutout and forces the layout of both, since most cases run no frames.
 * IsCovered then finds the cut, converts a screen point to the dark image's local space and asks
 * whether the hole contains it.
 */
#include <gtest/gtest.h>

#include "engine/ui/ImageCutout.h"
#include "tests/ui/UiFixture.h"

namespace engine {
namespace {

// A dark full-screen image whose hole is a child image at (540, 960).
class ImageCutoutTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        dark = AddPanel(Root(), "Dark", {0, 0}, {1080, 1920});
        dark->color = {0, 0, 0, 0.8f};
        hole = AddPanel(Root(), "Hole", {490, 910}, {590, 1010});
        hole->color = {1, 1, 1, 0};
        // The cutout must not take touches itself, or it would block the hole it makes.
        hole->raycastTarget = false;
        dark->cutout = hole;
        LayoutRebuilder::ForceRebuildLayout(*dark->GetRectTransform());
        LayoutRebuilder::ForceRebuildLayout(*hole->GetRectTransform());
    }
    // Without a cut the dark image covers everything, so the answer is true.
    bool IsCovered(Vector2 screen) {
        ImageCutout cut;
        if (!ImageCutout::Find(*dark, cut)) return true;
        Vector2 local;
        EXPECT_TRUE(dark->GetRectTransform()->ScreenPointToLocal(screen, local));
        return !cut.Contains(local);
    }

    Image* dark = nullptr;
    Image* hole = nullptr;
};

struct PointCase {
    const char* name;
    const char* icon;
    Vector2 point;
    bool isCovered;
};

TEST_F(ImageCutoutTest, HoleFollowsTheCutoutsShape) {
    // The box reaches 50 from its centre. The point at 588 is 48 away and inside the circle, while
    // the corner at 45, 45 is about 64 away and outside.
    const PointCase cases[] = {
        {"circle centre", "circle", {540, 960}, false},
        {"circle inside near its edge", "circle", {588, 960}, false},
        {"circle box corner", "circle", {585, 1005}, true},
        {"outside the hole", "circle", {700, 960}, true},
        {"screen corner", "circle", {2, 2}, true},
        {"box corner", "", {585, 1005}, false},
        {"box just outside", "", {592, 960}, true},
        {"rounded box corner", "roundedBox", {589, 1009}, true},
        {"rounded box edge middle", "roundedBox", {589, 960}, false},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        hole->icon = c.icon;
        EXPECT_EQ(IsCovered(c.point), c.isCovered);
    }
}

TEST_F(ImageCutoutTest, HoleMovesAndScalesWithTheCutout) {
    hole->icon = "circle";
    hole->GetTransform().SetLocalScale({3, 3, 1});
    LayoutRebuilder::ForceRebuildLayout(*hole->GetRectTransform());
    ImageCutout cut;
    ASSERT_TRUE(ImageCutout::Find(*dark, cut));
    EXPECT_NEAR(cut.bounds.Size().x, 300, 0.5f);
    // 140 from the centre lies within the scaled radius of 150, but far outside the unscaled 50.
    EXPECT_FALSE(IsCovered({540 + 140, 960})) << "three times as wide";

    hole->GetGameObject().SetActive(false);
    EXPECT_FALSE(ImageCutout::Find(*dark, cut)) << "a hidden cutout leaves no hole";
    EXPECT_TRUE(IsCovered({540, 960}));
}

TEST_F(ImageCutoutTest, SpanNarrowsTowardTheEllipsesTopAndMissesOutside) {
    ImageCutout cut;
    cut.shape = ImageCutout::Shape::Ellipse;
    cut.bounds = {{-50, -20}, {50, 20}};
    float left = 0, right = 0;
    ASSERT_TRUE(cut.SpanAt(0, left, right));
    EXPECT_FLOAT_EQ(left, -50);
    EXPECT_FLOAT_EQ(right, 50);
    ASSERT_TRUE(cut.SpanAt(10, left, right));
    // With a half height of 20, y 10 gives a half width of 50 * sqrt(1 - 0.5^2), about 43.3.
    EXPECT_NEAR(right, 50 * std::sqrt(0.75f), 1e-3f);
    EXPECT_NEAR(left, -right, 1e-3f);
    EXPECT_FALSE(cut.SpanAt(21, left, right));
}

TEST_F(ImageCutoutTest, TouchesInTheHolePassThroughToWhatIsBelow) {
    hole->icon = "circle";
    Image* below = AddPanel(Root(), "Below", {0, 0}, {1080, 1920});
    // Moved to the first place among its siblings, so that the dark image lies in front of it.
    below->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(CanvasEventSystem::Current().Raycast({540, 960}), below);
    EXPECT_EQ(CanvasEventSystem::Current().Raycast({100, 100}), dark);
}

}  // namespace
}  // namespace engine
