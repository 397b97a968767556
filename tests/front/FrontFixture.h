#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/render/Light.h"
#include "engine/world/render/MaterialData.h"
#include "engine/world/render/MeshRenderer.h"

namespace engine::front::testing {

// Every GL test runs on Mesa's software renderer without a display, held to
// the versions the game targets so that newer calls fail here.
inline void UseOffscreenGl() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 1);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 1);
}

// A decoded PNG, RGB rows top-down.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool IsEmpty() const { return rgb.empty(); }
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};
Picture LoadPicture(const std::string& path);

// What a picture shows, counted over all its pixels.
struct PictureSummary {
    int green = 0;     // grass: green well above red and blue
    int blue = 0;      // sea: blue well above red
    int distinctColors = 0;  // after quantising each channel to 16 levels
};
PictureSummary Summarise(const Picture& picture);

// A small island: a ring of hex tiles (grass tops, earth sides), a cube prop
// on the middle tile, a directional light and a camera looking down at it.
struct IslandScene {
    MaterialData grass, earth, stone;
    Light* light = nullptr;
    Camera* camera = nullptr;
    GameObject* prop = nullptr;
    std::vector<MeshRenderer*> tiles;

    // Builds it in the current runtime with `rings` rings of tiles around the centre one.
    void Build(Runtime& runtime, int rings = 1);
};

}  // namespace engine::front::testing
