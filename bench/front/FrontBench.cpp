// Cost of drawing a 40-tile island at 1280 x 720 offscreen (Mesa llvmpipe):
// the runtime's frame plus the renderer's culling, batching and drawing,
// finished by reading one pixel back so the GPU work is counted too.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/front/GlFunctions.h"
#include "engine/front/GlRenderer.h"
#include "engine/front/Window.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/render/Light.h"
#include "engine/world/render/MaterialData.h"
#include "engine/world/render/MeshRenderer.h"

namespace {

using namespace engine;

// The mesh name also serves as the object's name. Only the material's address is stored, so the
// caller must keep the material alive while frames are drawn.
void AddProp(Runtime& runtime, const char* mesh, MaterialData& material, Vector3 at, Vector3 scale) {
    GameObject* o = runtime.CreateObject(mesh);
    o->GetTransform().SetPosition(at);
    o->GetTransform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterial = &material;
}

void BM_IslandFrame(benchmark::State& state) {
    // Set before the window opens, since SDL and Mesa read these while creating the video driver
    // and context. The last argument, 1, replaces values already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 1);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 1);
    front::Window window;
    if (!window.Open({"bench", 1280, 720, false})) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    front::GlRenderer renderer;
    renderer.Initialise(window.GlslVersion());
    Runtime runtime;
    // The same size is given to the window and to Render; change all of them together.
    Camera::SetScreenSize(1280, 720);
    MaterialData grass, sand, earth, wood, leaves, stone, wall, water;
    grass.color = {0.49f, 0.79f, 0.35f, 1};
    sand.color = {0.91f, 0.84f, 0.55f, 1};
    earth.color = {0.6f, 0.42f, 0.26f, 1};
    wood.color = {0.55f, 0.35f, 0.17f, 1};
    leaves.color = {0.3f, 0.7f, 0.3f, 1};
    stone.color = {0.62f, 0.64f, 0.66f, 1};
    wall.color = {0.9f, 0.85f, 0.75f, 1};
    water.shader = "Water";
    water.color = {0.25f, 0.65f, 0.84f, 0.8f};
    // 37 tiles in three rings plus three outliers: 40.
    int tiles = 0;
    // The bounds on r keep q, r and q + r each within -3 to 3, which cuts a hexagon out of the
    // grid. Columns hold 4, 5, 6, 7, 6, 5 and 4 tiles, 37 in all.
    for (int q = -3; q <= 3; ++q)
        for (int r = std::max(-3, -q - 3); r <= std::min(3, -q + 3); ++r, ++tiles) {
            GameObject* tile = runtime.CreateObject("Tile");
            // A step in q moves 1.5 along x and half a row along z, so neighbours are sqrt(3)
            // apart: q = 1, r = 0 lies at x 1.5, z 0.87, and q = 2, r = -1 at x 3, z 0.
            tile->GetTransform().SetPosition({1.5f * q, -0.5f, std::sqrt(3.0f) * (r + q * 0.5f)});
            auto* m = tile->AddComponent<MeshRenderer>();
            m->mesh = "HexPrism";
            // A coordinate of size 3 marks the outer ring: 18 sand tiles around 19 of grass.
            m->sharedMaterial = std::abs(q) == 3 || std::abs(r) == 3 || std::abs(q + r) == 3 ? &sand : &grass;
            m->extraMaterials = {&earth};
        }
    for (int i = 0; i < 3; ++i) {
        GameObject* tile = runtime.CreateObject("Tile");
        // These stand at x -6, 0 and 6, beyond the rim, whose farthest centre is at z 5.2.
        tile->GetTransform().SetPosition({-6.0f + 6 * i, -0.5f, 6.9f});
        auto* m = tile->AddComponent<MeshRenderer>();
        m->mesh = "HexPrism";
        m->sharedMaterial = &sand;
        m->extraMaterials = {&earth};
    }
    for (int i = 0; i < 8; ++i) {
        // Steps of 0.8 radians put eight trees around a circle of radius 3.5; the last is at 5.6,
        // short of a full turn, so none coincide.
        const Vector3 at(std::cos(i * 0.8f) * 3.5f, 0, std::sin(i * 0.8f) * 3.5f);
        AddProp(runtime, "TreeTrunk", wood, at, {1, 1, 1});
        AddProp(runtime, "TreeCrown", leaves, at + Vector3(0, 0.8f, 0), {1, 1, 1});
    }
    for (int i = 0; i < 4; ++i) AddProp(runtime, "Rock", stone, {-2.0f + i * 1.3f, 0, -2.5f}, {0.6f, 0.6f, 0.6f});
    for (int i = 0; i < 3; ++i) {
        AddProp(runtime, "Cube", wall, {-1.5f + i * 1.6f, 0.5f, 1.5f}, {1, 1, 1});
        AddProp(runtime, "Cone", stone, {-1.5f + i * 1.6f, 1.0f, 1.5f}, {1.6f, 0.8f, 1.6f});
    }
    AddProp(runtime, "Plane", water, {0, -0.15f, 0}, {120, 1, 120});
    GameObject* sun = runtime.CreateObject("Sun");
    sun->GetTransform().SetForward(glm::normalize(Vector3(0.5f, -0.7f, 0.4f)));
    sun->AddComponent<Light>();
    GameObject* eye = runtime.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->GetTransform().SetPosition({0, 12, -12});
    // The position must be set first, because the direction depends on it: 12 up and 12 back gives
    // a view 45 degrees downwards.
    eye->GetTransform().LookAt({0, 0, 0});
    eye->AddComponent<Camera>();

    double seconds = 0;
    unsigned char pixel[4];
    for (auto _ : state) {
        runtime.Frame(1.0f / 60);
        // The renderer's clock advances by the same step as the game's, not by wall time, so frame
        // n is drawn at the same time value however fast the machine is.
        seconds += 1.0 / 60;
        renderer.Render(runtime, 1280, 720, seconds);
        gl::glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
    state.counters["instances"] = renderer.Stats().instances;
    state.counters["tiles"] = tiles + 3;
    // The renderer is shut down while the window, and with it the GL context, still exists.
    renderer.Shutdown();
}
BENCHMARK(BM_IslandFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
