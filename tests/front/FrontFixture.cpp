/*
 * Helpers for the rendering tests: they fill a runtime with a small lit scene, decode the picture
 * saved from it and reduce that picture to counts a test can compare. The scene's renderers point
 * at materials stored inside IslandScene, so that object must stay alive and in place as long as
 * the runtime draws it.
 */
#include "tests/front/FrontFixture.h"

#include <cmath>
#include <set>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace engine::front::testing {

Picture LoadPicture(const std::string& path) {
    Picture p;
    int channels = 0;
    // The final 3 asks for RGB whatever the file holds, which the three-byte steps in At and
    // Summarise depend on.
    unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    // On failure rgb stays empty, and callers see that through IsEmpty.
    if (!data) return p;
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return p;
}

PictureSummary Summarise(const Picture& picture) {
    PictureSummary s;
    std::set<int> colors;
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        const int r = picture.rgb[i], g = picture.rgb[i + 1], b = picture.rgb[i + 2];
        // No pixel counts as both: green needs g above b, blue needs b to be at least g.
        if (g > r + 25 && g > b + 25) ++s.green;
        if (b > r + 40 && b >= g) ++s.blue;
        // Keeps the top four bits of each channel: (125, 201, 89) becomes 7, 12, 5 and so 0x7C5.
        // Tiny shade differences mostly fall together.
        colors.insert((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4));
    }
    s.distinctColors = static_cast<int>(colors.size());
    return s;
}

void IslandScene::Build(Runtime& runtime, int rings) {
    grass.color = {0.49f, 0.79f, 0.35f, 1};
    earth.color = {0.60f, 0.42f, 0.26f, 1};
    stone.color = {0.62f, 0.64f, 0.66f, 1};
    // Axial hex coordinates, flat-topped tiles of corner radius 1.
    for (int q = -rings; q <= rings; ++q)
        for (int r = std::max(-rings, -q - rings); r <= std::min(rings, -q + rings); ++r) {
            // The limits on r also keep q + r within the rings, which gives a hexagon instead of a
            // slanted block: 7 tiles for one ring, 37 for three.
            GameObject* tile = runtime.CreateObject("Tile");
            // Columns are 1.5 apart and each shifts by half a row: q = 1, r = 0 lands at x = 1.5,
            // z = 0.87.
            tile->GetTransform().SetPosition({1.5f * q, 0.3f, std::sqrt(3.0f) * (r + q * 0.5f)});
            auto* mesh = tile->AddComponent<MeshRenderer>();
            mesh->mesh = "HexPrism";
            mesh->sharedMaterial = &grass;
            mesh->extraMaterials = {&earth};
            tiles.push_back(mesh);
        }
    prop = runtime.CreateObject("Prop");
    prop->GetTransform().SetPosition({0, 1.3f, 0});
    prop->GetTransform().SetLocalScale({0.9f, 1.6f, 0.9f});
    auto* cube = prop->AddComponent<MeshRenderer>();
    cube->mesh = "Cube";
    cube->sharedMaterial = &stone;

    GameObject* sun = runtime.CreateObject("Sun");
    sun->GetTransform().SetForward(glm::normalize(Vector3(0.6f, -0.6f, 0.5f)));
    light = sun->AddComponent<Light>();

    GameObject* eye = runtime.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    // Height and distance grow together, (0, 9, -9) for one ring and (0, 13, -13) for three, so
    // the view stays at 45 degrees while larger islands still fit.
    eye->GetTransform().SetPosition({0, 7 + rings * 2.0f, -7 - rings * 2.0f});
    eye->GetTransform().LookAt({0, 0, 0});
    camera = eye->AddComponent<Camera>();
}

}  // namespace engine::front::testing
