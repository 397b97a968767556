/*
 * Renders small scenes offscreen and judges them by the decoded pixels, the renderer's statistics
 * and the visibility flags it leaves on meshes. The fixture opens the window before the renderer,
 * which needs its GL context, and takes both down in the opposite order. Shoot joins the parts: it
 * advances the runtime, draws, saves a PNG and loads it again. Two tests do without the fixture,
 * one for the loaded GL functions and one for the screenshot helper's refusal and file names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/front/GlFunctions.h"
#include "engine/front/GlRenderer.h"
#include "engine/front/Screenshot.h"
#include "engine/front/Window.h"
#include "engine/world/render/LineRenderer.h"
#include "engine/world/render/ParticleSystem.h"
#include "engine/world/render/RenderService.h"
#include "tests/front/FrontFixture.h"

namespace engine::front {
namespace {

using namespace engine::front::testing;

class GlRendererTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 480, kHeight = 320;

    void SetUp() override {
        UseOffscreenGl();
        // A fatal failure here keeps the test body from running without a context; GoogleTest
        // still calls TearDown.
        ASSERT_TRUE(window.Open({"test", kWidth, kHeight, false})) << SDL_GetError();
        ASSERT_TRUE(renderer.Initialise(window.GlslVersion()));
        // The drawable can differ from the size asked for, so tests take width and height from
        // here instead of the constants.
        window.DrawableSize(width, height);
        Camera::SetScreenSize(width, height);
    }
    void TearDown() override {
        // Has to come before Close, while the GL context still exists.
        renderer.Shutdown();
        window.Close();
    }
    // Draws a frame and reads it back through a PNG, as players' screenshots are made.
    Picture Shoot(const std::string& name) {
        // Runs one step first, so whatever the test changed since the last shot has been through
        // an update before it is drawn.
        runtime.Frame(0.02f);
        renderer.Render(runtime, width, height, 1.0);
        const std::string path = std::string(TIDEHOLD_BINARY_DIR) + "/front-test/" + name + ".png";
        // Not an ASSERT, which cannot be used in a function that returns a value. If saving fails
        // and no file is there, callers get an empty picture.
        EXPECT_TRUE(Screenshot::Save(path, width, height));
        return LoadPicture(path);
    }

    Runtime runtime;
    Window window;
    GlRenderer renderer;
    IslandScene scene;
    int width = 0, height = 0;
};

TEST_F(GlRendererTest, IslandShowsGrassSeaAndManyShades) {
    scene.Build(runtime);
    const Picture shot = Shoot("island");
    ASSERT_FALSE(shot.IsEmpty());
    EXPECT_EQ(shot.width, width);
    const PictureSummary s = Summarise(shot);
    const int pixels = width * height;
    // At 480 by 320 there are 153600 pixels, so this asks for more than 3840 green ones and the
    // next check for more than 15360 blue ones.
    EXPECT_GT(s.green, pixels / 40) << "grass tops are seen from above (front faces kept)";
    EXPECT_GT(s.blue, pixels / 10) << "the sea surrounds the island";
    EXPECT_GT(s.distinctColors, 30) << "lit faces, shadow and waves give many shades";
    EXPECT_GT(renderer.Stats().drawCalls, 0);
}

TEST_F(GlRendererTest, PngRowsRunTopDown) {
    // Nothing but the sea: the sky is at the top of the picture, the sea below it.
    scene.Build(runtime);
    scene.camera->GetTransform().SetPosition({0, 2, -30});
    // Eye and target are both at height 2, so the view is level and the horizon crosses the middle
    // of the picture: row 2 is sky and the third row from the bottom is sea.
    scene.camera->GetTransform().LookAt({0, 2, 0});
    for (MeshRenderer* tile : scene.tiles) tile->GetGameObject().SetActive(false);
    const Picture shot = Shoot("horizon");
    ASSERT_FALSE(shot.IsEmpty());
    const unsigned char* top = shot.At(width / 2, 2);
    const unsigned char* bottom = shot.At(width / 2, height - 3);
    const Color sky = renderer.skyColor * 255.0f;
    // An upside-down picture would put the sea here and fail.
    EXPECT_NEAR(top[0], sky.x, 3);
    EXPECT_NEAR(top[1], sky.y, 3);
    EXPECT_LT(bottom[0], top[0] - 20) << "the sea (darker red channel) is at the bottom";
}

TEST_F(GlRendererTest, ShadowMapDarkensTheGroundBehindTheProp) {
    scene.Build(runtime);
    const Picture lit = Shoot("no-shadow-base");
    (void)lit;
    scene.light->shadows = false;
    const Picture withoutShadows = Shoot("without-shadows");
    scene.light->shadows = true;
    const Picture withShadows = Shoot("with-shadows");
    ASSERT_FALSE(withShadows.IsEmpty());
    ASSERT_FALSE(withoutShadows.IsEmpty());
    int darker = 0;
    for (size_t i = 0; i + 2 < withShadows.rgb.size(); i += 3) {
        const int a = withShadows.rgb[i] + withShadows.rgb[i + 1] + withShadows.rgb[i + 2];
        const int b = withoutShadows.rgb[i] + withoutShadows.rgb[i + 1] + withoutShadows.rgb[i + 2];
        // The sums cover three channels, so 60 means 20 per channel on average; smaller
        // differences between the two frames are not taken for shadow.
        if (a + 60 < b) ++darker;
    }
    EXPECT_GT(darker, 200) << "the prop's shadow falls on the tiles";
}

TEST_F(GlRendererTest, ObjectsOutsideTheViewAreCulledAndComeBack) {
    scene.Build(runtime);
    GameObject* behind = runtime.CreateObject("Behind");
    // The camera stands at z = -9 and looks toward the origin, so z = -60 lies behind it.
    behind->GetTransform().SetPosition({0, 0, -60});  // behind the camera
    auto* mesh = behind->AddComponent<MeshRenderer>();
    mesh->mesh = "Cube";
    Shoot("culling");
    EXPECT_FALSE(mesh->IsVisible());
    EXPECT_GE(renderer.Stats().culled, 1);
    // Guards against a cull test that simply rejects everything.
    for (MeshRenderer* tile : scene.tiles) EXPECT_TRUE(tile->IsVisible());
    // Turned toward it, it is drawn again.
    behind->GetTransform().SetPosition({0, 0.5f, 0});
    // The camera has not moved; the object now stands in the middle of the island, and this render
    // has to set its flag again.
    Shoot("culling-back");
    EXPECT_TRUE(mesh->IsVisible());
}

TEST_F(GlRendererTest, ManyTilesShareFewInstancedDraws) {
    scene.Build(runtime, 3);  // 37 tiles
    ASSERT_EQ(scene.tiles.size(), 37u);
    Shoot("instanced");
    // Shadow and colour passes for two meshes with two sub-meshes, the sea.
    EXPECT_LE(renderer.Stats().drawCalls, 10);
    // Each tile has a grass and an earth part, so 37 * 2 = 74 instances, plus 1 for the prop.
    // Together with the limit on draw calls this shows that tiles are batched, not left out.
    EXPECT_GE(renderer.Stats().instances, 37 * 2 + 1);
}

TEST_F(GlRendererTest, ParticlesLinesAndSpritesAreDrawn) {
    scene.Build(runtime);
    // Tiles and prop are hidden, so they can neither cover the effects nor add to the colour
    // counts.
    for (MeshRenderer* tile : scene.tiles) tile->GetGameObject().SetActive(false);
    scene.prop->SetActive(false);
    const Picture before = Shoot("effects-before");
    GameObject* line = runtime.CreateObject("Line");
    auto* lr = line->AddComponent<LineRenderer>();
    lr->SetPositions({{-3, 1, 0}, {3, 1, 0}});
    lr->SetWidth(0.6f);
    lr->startColor = lr->endColor = {1, 0, 0, 1};
    GameObject* sparks = runtime.CreateObject("Sparks");
    sparks->GetTransform().SetPosition({0, 2, 2});
    auto* ps = sparks->AddComponent<ParticleSystem>();
    ps->startColor = {1, 1, 0, 1};
    ps->startSize = 0.5f;
    // Without fading the particles keep their full yellow, which the strict thresholds below need.
    ps->fadeOut = false;
    ps->Emit(20);
    const Picture after = Shoot("effects-after");
    int red = 0, yellow = 0;
    for (size_t i = 0; i + 2 < after.rgb.size(); i += 3) {
        const int r = after.rgb[i], g = after.rgb[i + 1], b = after.rgb[i + 2];
        // The two counts cannot overlap: red needs g below 60, yellow needs it above 200.
        if (r > 200 && g < 60 && b < 60) ++red;
        if (r > 200 && g > 200 && b < 80) ++yellow;
    }
    EXPECT_GT(red, 100) << "the line strip";
    EXPECT_GT(yellow, 20) << "the particle quads";
    EXPECT_GT(renderer.Stats().particles, 0);
    (void)before;
}

TEST(GlFunctionsTest, EveryListedFunctionIsLoadedFromA33Context) {
    UseOffscreenGl();
    Window window;
    ASSERT_TRUE(window.Open({"functions", 64, 64, false}));
// The function list applies this macro to each of its entries, so a function added there is
// checked here too. Only Window::Open has run by now, so the pointers must have been loaded by it.
#define TIDEHOLD_GL_CHECK(type, name) EXPECT_NE(gl::name, nullptr) << #name;
    TIDEHOLD_GL_FUNCTIONS(TIDEHOLD_GL_CHECK)
#undef TIDEHOLD_GL_CHECK
    const std::string version = reinterpret_cast<const char*>(gl::glGetString(GL_VERSION));
    // UseOffscreenGl sets Mesa's version override to 3.3, and that shows up in this string.
    EXPECT_NE(version.find("3.3"), std::string::npos) << version;
}

TEST(ScreenshotTest, RefusesWithoutPixelsAndNamesFilesApart) {
    // Drops messages captured earlier, so the one looked for below must come from this Save.
    Log::ClearCapture();
    EXPECT_FALSE(Screenshot::Save("/tmp/never.png", 0, 10));
    EXPECT_TRUE(Log::Contains("nothing has been drawn", LogLevel::Error));
    const std::string folder = std::string(TIDEHOLD_BINARY_DIR) + "/front-test/names";
    std::filesystem::create_directories(folder);
    const std::string first = Screenshot::NextFileName(folder);
    { std::ofstream(first).put('x'); }
    // The first name now belongs to a one-byte file, so asking again right away must still give a
    // different one.
    const std::string second = Screenshot::NextFileName(folder);
    EXPECT_NE(first, second);
    EXPECT_EQ(std::filesystem::path(second).extension(), ".png");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::front
