#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

struct ImDrawList;

namespace engine {
class Camera;
class Material;
class Runtime;
struct Mesh;
}  // namespace engine

namespace engine::front {

// What the last frame drew.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;
    int particles = 0;
};

// Draws a runtime's world with OpenGL 3.3 / GLES 3.0: every library mesh is
// uploaded once; the visible mesh renderers are drawn instanced, one draw per
// mesh, sub-mesh and kind of surface (lit, unlit, water, see-through), with
// their materials' colours as instance data. One directional light (the
// render service's main light) casts a shadow map around the camera's focus.
// An animated sea is drawn around the camera: where a renderer draws with a
// "Water" material, at that renderer's height with the material's colour and
// "_WaveHeight" / "_WaveSpeed" (its own mesh stands for the sea and is not
// drawn); else, when `sea.isEnabled`, with the settings below. Particles are
// camera-facing quads; lines, trails and sprites are strips of triangles.
class GlRenderer {
public:
    struct SeaSettings {
        bool isEnabled = true;
        Color color{0.25f, 0.62f, 0.84f, 0.9f};
        float level = 0;
        float waveHeight = 0.08f;
        float waveSpeed = 0.6f;
        // Half the side of the square of sea drawn around the camera's focus.
        float extent = 120;
    };

    SeaSettings sea;
    Color skyColor{0.62f, 0.82f, 0.95f, 1};
    // The shadow map covers what the camera sees of the ground, up to a
    // square of twice this side, ...
    float shadowDistance = 28;
    // ... with one texel for this many screen pixels where the camera looks
    // (2 keeps the soft edges the game was drawn with), up to shadowMapSize
    // texels on a side.
    float shadowPixelsPerTexel = 2;
    int shadowMapSize = 2048;

    // The light's view and projection for the shadow map and the map's side
    // in texels, fitted to where the camera's view meets the ground (at
    // groundLevel, no farther than 60 units) for a view `viewHeight` pixels
    // high, with one texel per `pixelsPerTexel` pixels at the view's centre.
    // A current map up to 511 texels larger than needed is kept. Needs no GL
    // context.
    struct ShadowView {
        Matrix4 viewProjection{1};
        int size = 0;
        float halfSide = 0;  // half the side of the covered square, in world units
    };
    static ShadowView FitShadowView(const Camera& camera, const Vector3& lightDir, float groundLevel, int viewHeight,
                                    float pixelsPerTexel, float maxHalfSide, int maxSize, int currentSize = 0);

    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds the shaders and buffers on the current context; false with an
    // error line when a shader does not build.
    bool Initialise(const char* glslVersion);
    void Shutdown();

    // Culls and draws the runtime's world into the bound framebuffer of the
    // given size, seen by Camera::Main() (the sky colour alone without one).
    void Render(Runtime& runtime, int width, int height, double seconds);
    // The world-space texts, drawn into an ImGui draw list (call inside the
    // ImGui frame, after Render).
    void DrawWorldTexts(Runtime& runtime, ImDrawList& drawList, int width, int height, float pixelScale);

    const RenderStats& Stats() const { return _stats; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        uint32_t indexCount = 0;
    };
    struct Program {
        unsigned id = 0;
        int viewProj = -1, lightViewProj = -1, lightDir = -1, lightColor = -1, shadowMap = -1, time = -1,
            water = -1, waveHeight = -1, waveSpeed = -1, lit = -1, camera = -1, sky = -1, fogStart = -1,
            cameraRight = -1, cameraUp = -1;
    };
    // One instanced draw: a range of the frame's instance data.
    struct Draw {
        const GpuMesh* mesh = nullptr;
        uint32_t firstIndex = 0, indexCount = 0;
        size_t firstInstance = 0, instanceCount = 0;
        int kind = 0;
    };
    struct Instance {
        Matrix4 model;
        Color color;
        Color emission;  // w: 1 when the surface receives shadows
    };
    struct ColorVertex {
        Vector3 position;
        Color color;
    };
    struct Particle {
        Vector4 positionSize;
        Color color;
    };

    const GpuMesh& Upload(const Mesh& mesh);
    GpuMesh BuildSeaMesh();
    void PointInstanceAttributes(size_t firstInstance);
    void Cull(Runtime& runtime, const Camera& camera);
    void Gather(Runtime& runtime);
    void GatherStrips(Runtime& runtime, const Camera& camera);
    void TakeSea(const Material& water, float level);
    void GatherParticles(Runtime& runtime);
    Matrix4 LightViewProjection(const Camera& camera, const Vector3& lightDir, int viewHeight);
    void DrawShadows(const Matrix4& lightViewProj);
    void DrawScene(const Camera& camera, const Matrix4& viewProj, const Matrix4& lightViewProj,
                   const Vector3& lightDir, const Vector3& lightColor, double seconds);
    void SetFrameUniforms(const Program& p, const Camera& camera, const Matrix4& viewProj,
                          const Matrix4& lightViewProj, const Vector3& lightDir, const Vector3& lightColor,
                          double seconds);
    bool EnsureShadowMap();

    // The sea as this frame draws it: the settings, or a Water material's
    // level, colour and waves.
    SeaSettings _frameSea;
    bool _isReady = false;
    std::string _glsl;
    Program _lit, _water, _shadow, _color, _particle;
    std::unordered_map<const Mesh*, GpuMesh> _meshes;
    GpuMesh _sea;
    GpuMesh _quad;
    unsigned _instanceBuffer = 0, _stripVao = 0, _stripBuffer = 0, _particleBuffer = 0;
    unsigned _shadowTexture = 0, _shadowFbo = 0;
    int _shadowTextureSize = 0;
    int _wantedShadowSize = 0;  // this frame's fitted side, in texels
    std::vector<Instance> _instances;
    std::vector<Draw> _draws;
    std::vector<Draw> _shadowDraws;
    std::vector<ColorVertex> _strips;
    std::vector<Particle> _particles;
    RenderStats _stats;
};

}  // namespace engine::front
