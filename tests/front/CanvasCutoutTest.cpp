/*
 * Draws three offscreen frames of a canvas whose dark full-screen image has another image as its
 * cutout, then reads chosen pixels of the saved screenshot. Clear probes must show the white image
 * underneath, dark ones the same white dimmed by the overlay. Probe offsets are given in canvas
 * units and turned into pixels with the canvas's scale factor, read after the run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/front/DesktopFrontEnd.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/front/FrontFixture.h"

namespace engine::front {
namespace {

using namespace engine::front::testing;

// Anchors {0, 0} and {1, 1} with a zero size fill the parent. With both anchors at {0.5, 0.5} the
// size is the rect's own, 100 by 100 around the centre for the hole.
RectTransform* MakeRect(Runtime& runtime, GameObject* parent, const std::string& name,
                        Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
    GameObject* go = runtime.CreateObject(name, &parent->GetTransform());
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = size;
    return rect;
}

// A white screen under a dark overlay with a round hole in its middle: the
// hole shows the white, everything else (the hole's box corners too) is dark.
TEST(CanvasCutoutTest, DarkOverlayLeavesItsHoleClear) {
    UseOffscreenGl();
    const std::string folder = std::string(TIDEHOLD_BINARY_DIR) + "/front-test/cutout";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    Runtime runtime;
    GameObject* root = runtime.CreateObject("Canvas");
    root->AddComponent<RectTransform>();
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->referenceResolution = {320, 240};
    MakeRect(runtime, root, "White", {0, 0}, {1, 1}, {0, 0})->GetGameObject().AddComponent<Image>();
    auto* dark = MakeRect(runtime, root, "Dark", {0, 0}, {1, 1}, {0, 0})
                     ->GetGameObject()
                     .AddComponent<Image>();
    dark->color = {0, 0, 0, 0.8f};
    auto* hole = MakeRect(runtime, root, "Hole", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100})
                     ->GetGameObject()
                     .AddComponent<Image>();
    hole->icon = "circle";
    // Zero alpha keeps the circle itself from painting anything, so white inside the hole has to
    // come from the image below.
    hole->color = {1, 1, 1, 0};
    dark->cutout = hole;

    DesktopFrontEnd::Settings settings;
    settings.window.width = 320;
    settings.window.height = 240;
    settings.frames = 3;
    settings.screenshotFile = folder + "/cutout.png";
    DesktopFrontEnd front;
    ASSERT_EQ(front.Run(runtime, settings), 3);

    const Picture shot = LoadPicture(folder + "/cutout.png");
    ASSERT_FALSE(shot.IsEmpty());
    ASSERT_EQ(shot.width, 320);
    const float k = canvas->ScaleFactor();  // pixels per canvas unit
    const int cx = shot.width / 2, cy = shot.height / 2;
    // The circle's radius is 50 units. A probe 40 units out is inside it; one at (46, 46) is still
    // within the 100-unit box but about 65 units from the centre, so it tells a round hole from a
    // square one.
    const int inside = static_cast<int>(40 * k), boxCorner = static_cast<int>(46 * k);
    struct Probe {
        const char* name;
        int x, y;
        bool isClear;
    };
    const Probe probes[] = {
        {"hole centre", cx, cy, true},
        {"inside the hole, right", cx + inside, cy, true},
        {"inside the hole, top", cx, cy - inside, true},
        {"the hole's box corner", cx + boxCorner, cy + boxCorner, false},
        {"beside the hole", cx + static_cast<int>(70 * k), cy, false},
        {"screen corner", 3, 3, false},
        {"screen edge", shot.width - 3, cy, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        const unsigned char* px = shot.At(p.x, p.y);
        if (p.isClear) {
            EXPECT_GT(px[0], 240);
            EXPECT_GT(px[2], 240);
        } else {
            // White is 255 and the overlay's alpha 0.8, which leaves 255 * 0.2 = 51.
            EXPECT_NEAR(px[0], 51, 12) << "white under 80 % black";
            EXPECT_NEAR(px[2], 51, 12);
        }
    }
}

}  // namespace
}  // namespace engine::front
