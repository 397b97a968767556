/*
 * Checks where a UI panel ends up when it would cover the hero on screen, first with plain
 * rectangles handed to ScreenPlacement::Beside, then with a live world-space board. The rectangle
 * tests need no engine objects. The board fixture builds a camera, a hero and a spend board, and
 * compares the last two by projecting both into one canvas space whose size is the test parameter.
 * The board is moved during a frame, so the test shows or hides it, runs a frame and only then
 * measures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/camera/Camera.h"
#include "game/damageables/HealthController.h"
#include "game/extensions/ConversionExtensions.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/unlockable_areas/SpendAreaUI.h"
#include "game/utility/ui/ScreenPlacement.h"

using namespace game;
using engine::Rect;
using engine::Vector2;

namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap. A panel
// placed flush against the hero therefore counts as clear.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
bool Inside(const Rect& r, const Rect& area) {
    // The small tolerance absorbs float rounding when a panel is pushed exactly against an edge of
    // the area.
    return r.min.x >= area.min.x - 1e-3f && r.min.y >= area.min.y - 1e-3f &&
           r.max.x <= area.max.x + 1e-3f && r.max.y <= area.max.y + 1e-3f;
}
Rect Box(Vector2 centre, Vector2 size) {
    return {centre - size * 0.5f, centre + size * 0.5f};
}

// Coordinates have their origin at the centre of the screen and y grows upward, so this area runs
// from -960 to 960 across and from -540 to 540 up.
const Rect kLandscape = Box({0, 0}, {1920, 1080});
const Rect kPortrait = Box({0, 0}, {1080, 1920});
// The hero in the middle of the view, 120 by 240.
const Rect kHero = Box({0, -50}, {120, 240});

}  // namespace

TEST(ScreenPlacementTest, APanelOverTheHeroMovesBesideThemAndStaysOnScreen) {
    enum class Side { Unmoved, Right, Left, Above, Below };
    struct Case {
        const char* name;
        Rect panel, hero, area;
        Side expected;
    };
    // The hero spans x -60..60 and y -170..70. In landscape a 440 wide panel on the right needs 60
    // + 440 = 500 of the 960 available, so either side fits and the lean decides. With the hero at
    // x 740..860 the right would need 1300, which leaves the left. In portrait a 900 wide panel
    // needs 960 of 540 beside the hero, so it goes above, ending at 70 + 340 = 410, or below when
    // the hero's top is already at 900.
    const std::vector<Case> cases = {
        {"clear of the hero: left where it is", Box({600, 300}, {440, 340}), kHero, kLandscape,
         Side::Unmoved},
        {"landscape: beside, on the side it leaned to", Box({10, 70}, {440, 340}), kHero,
         kLandscape, Side::Right},
        {"landscape: leaning left goes left", Box({-10, 70}, {440, 340}), kHero, kLandscape,
         Side::Left},
        {"landscape, hero at the right edge: the other side", Box({760, 70}, {440, 340}),
         Box({800, -50}, {120, 240}), kLandscape, Side::Left},
        {"portrait, a wide panel: above the hero", Box({0, 70}, {900, 340}), kHero, kPortrait,
         Side::Above},
        {"portrait, hero near the top: below", Box({0, 800}, {900, 340}), Box({0, 780}, {120, 240}),
         kPortrait, Side::Below},
    };
    for (const Case& c : cases) {
        const Rect placed = ScreenPlacement::Beside(c.panel, c.hero, c.area);
        EXPECT_EQ(placed.Size(), c.panel.Size()) << c.name;
        EXPECT_TRUE(Inside(placed, c.area)) << c.name;
        // An unmoved panel is compared by its corner alone, and since the size was checked above,
        // that fixes the whole rectangle.
        if (c.expected == Side::Unmoved) {
            EXPECT_EQ(placed.min, c.panel.min) << c.name;
            continue;
        }
        EXPECT_FALSE(Overlaps(placed, c.hero)) << c.name;
        switch (c.expected) {
            case Side::Right:
                EXPECT_GE(placed.min.x, c.hero.max.x) << c.name;
                break;
            case Side::Left:
                EXPECT_LE(placed.max.x, c.hero.min.x) << c.name;
                break;
            case Side::Above:
                EXPECT_GE(placed.min.y, c.hero.max.y) << c.name;
                break;
            case Side::Below:
                EXPECT_LE(placed.max.y, c.hero.min.y) << c.name;
                break;
            case Side::Unmoved:
                break;
        }
    }
}

// The panel exceeds the portrait area on both axes, 600 against 540 to each side and 1000 against
// 960 up and down, so no placement can be inside. The expected result is an equal overhang on
// opposite edges.
TEST(ScreenPlacementTest, APanelLargerThanTheScreenIsKeptInsideAsBestItCan) {
    const Rect placed = ScreenPlacement::Beside(Box({0, 0}, {1200, 2000}), kHero, kPortrait);
    EXPECT_EQ(placed.Center(), Vector2(0, 0)) << "centred on the axes it cannot fit";
}

// A world-space spend board over the hero's head, seen by a camera looking
// down at the hero, in a portrait phone and a landscape window.
class SpendBoardPlacementTest : public ::testing::TestWithParam<Vector2> {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        const Vector2 screen = GetParam();
        // Canvas and camera must agree on the screen size, because the projected rectangles are
        // measured against the same GetParam() value.
        engine::Canvas::SetScreenSize(screen);
        engine::Camera::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        engine::GameObject* cameraObject = rt.CreateObject("Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        cameraObject->GetTransform().SetPosition({0, 10, -10});
        // From (0, 10, -10) this direction passes through the origin, where the hero stands. The
        // board below gets the same forward, so its plane squarely faces the view.
        cameraObject->GetTransform().SetForward(engine::Vector3(0, -10, 10));

        engine::GameObject* heroObject = rt.CreateObject("Hero");
        heroObject->AddComponent<HealthController>();
        heroObject->AddComponent<PlayerMovement>();
        hero = heroObject->AddComponent<Player>();
        engine::GameObject* gm = rt.CreateObject("Game Manager");
        gm->AddComponent<GameManager>()->Player = hero;

        engine::GameObject* area = rt.CreateObject("Spend Area");
        board = rt.CreateObject("Board", &area->GetTransform());
        board->GetTransform().SetLocalPosition({0, 1.6f, 0});
        board->GetTransform().SetForward(engine::Vector3(0, -10, 10));
        auto* rect = board->AddComponent<engine::RectTransform>();
        rect->sizeDelta = {1.6f, 0.7f};
        board->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
        group = board->AddComponent<engine::CanvasGroup>();
        ui = board->AddComponent<SpendAreaUI>();
        ui->canvasGroup = group;
        group->alpha = 0;  // hidden until a test shows it
        rt.Frame(0.02f);
    }
    Rect Projected(const engine::GameObject& object) const {
        const Rect r = object.GetComponent<engine::RectTransform>()->GetRect();
        // The bounds start inverted, so the first projected corner replaces both ends.
        Rect out{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        // All four corners are projected, since under perspective two opposite ones need not give
        // the extremes.
        for (Vector2 c : {r.min, r.max, Vector2(r.min.x, r.max.y), Vector2(r.max.x, r.min.y)}) {
            const Vector2 p = ConversionExtensions::CalculateRectPositionByWorldPosition(
                object.GetTransform().TransformPoint({c.x, c.y, 0}), *camera, GetParam());
            out.min = glm::min(out.min, p);
            out.max = glm::max(out.max, p);
        }
        return out;
    }
    Rect HeroRect() const {
        return ScreenPlacement::HeroRectInCanvas(hero->GetTransform(), *camera, GetParam());
    }

    engine::Runtime rt;
    engine::Camera* camera = nullptr;
    Player* hero = nullptr;
    engine::GameObject* board = nullptr;
    engine::CanvasGroup* group = nullptr;
    SpendAreaUI* ui = nullptr;
};

TEST_P(SpendBoardPlacementTest, AShownBoardClearsTheHeroAndGoesHomeWhenHidden) {
    ui->ShowCanvasGroup(false);
    const Rect b = Projected(*board), h = HeroRect();
    // Measured before the next frame, while the board is still at its authored place. Without this
    // overlap the later check could pass with a board that never moved.
    ASSERT_TRUE(Overlaps(b, h)) << "the set-up puts the board over the hero " << b.min.x << ","
                                << b.min.y << " " << b.max.x << "," << b.max.y << " / " << h.min.x
                                << "," << h.min.y << " " << h.max.x << "," << h.max.y;
    rt.Frame(0.02f);
    EXPECT_FALSE(Overlaps(Projected(*board), HeroRect()));
    EXPECT_TRUE(Inside(Projected(*board), Box({0, 0}, GetParam()))) << "on screen";

    ui->HideCanvasGroup(false);
    rt.Frame(0.02f);
    // Compared exactly, so the authored local position has to be restored as stored and not
    // approached by undoing an offset.
    EXPECT_EQ(board->GetTransform().LocalPosition(), engine::Vector3(0, 1.6f, 0))
        << "back where content put it";
}

INSTANTIATE_TEST_SUITE_P(Screens, SpendBoardPlacementTest,
                         ::testing::Values(Vector2(1080, 1920), Vector2(1920, 1080)),
                         [](const auto& info) {
                             // The suffix becomes part of the test name, so it has to be unique
                             // per parameter and purely alphanumeric.
                             return info.param.x < info.param.y ? "Portrait" : "Landscape";
                         });
