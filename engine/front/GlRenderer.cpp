/*
 * Draws the world with OpenGL: Render clears the screen, culls, gathers instances, strips and
 * particles into lists, uploads the instances, then runs a shadow pass and a scene pass. Draw
 * records refer to ranges of one shared instance list, so both passes read the same buffer.
 * Initialise must have succeeded, with a current context and loaded GL functions, before more than
 * the clear is drawn. The order inside Render matters, because Gather settles the frame's sea and
 * the shadow fit uses its level as the ground. World texts are a separate step that goes through
 * an ImGui draw list.
 */
#include "engine/front/GlRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/front/GlFunctions.h"
#include "engine/front/GlShaders.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/render/Light.h"
#include "engine/world/render/LineRenderer.h"
#include "engine/world/render/MeshLibrary.h"
#include "engine/world/render/MeshRenderer.h"
#include "engine/world/render/ParticleSystem.h"
#include "engine/world/render/RenderService.h"
#include "engine/world/render/SpriteRenderer.h"
#include "engine/world/render/TextRenderer.h"
#include "engine/world/render/TrailRenderer.h"

namespace engine::front {

using namespace gl;

namespace {

// Kinds of surface, in drawing order; the see-through ones come last.
enum Kind { kLitOpaque = 0, kUnlitOpaque, kLitBlended, kUnlitBlended, kWater, kKindCount };

bool IsBlended(int kind) { return kind >= kLitBlended; }

int KindOf(const Material& material) {
    const std::string& shader = material.Shader();
    if (shader == "Water") return kWater;
    const bool isUnlit = shader == "Unlit" || shader == "Sprite";
    const bool isBlended = material.MainColor().w < 0.99f;
    if (isUnlit) return isBlended ? kUnlitBlended : kUnlitOpaque;
    return isBlended ? kLitBlended : kLitOpaque;
}

// Returns 0 after logging the driver's message when the source does not compile; OpenGL never uses
// 0 for a real shader. The caller owns any other result.
unsigned CompileShader(GLenum type, const std::string& source, const char* name) {
    const unsigned shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint isCompiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (!isCompiled) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("Renderer: shader '") + name + "' does not build: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned LinkProgram(const std::string& version, const char* vertex, const char* fragment, const char* name) {
    // The version text goes first because GLSL accepts a #version line only at the start. Both
    // stages are compiled before either is checked, so one run reports the errors of both.
    const unsigned vs = CompileShader(GL_VERTEX_SHADER, version + vertex, name);
    const unsigned fs = CompileShader(GL_FRAGMENT_SHADER, version + fragment, name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes away together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint isLinked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string("Renderer: shader '") + name + "' does not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// With a buffer bound, OpenGL reads the pointer argument of attribute and index calls as a byte
// offset into it, hence the cast from a number.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GlRenderer::~GlRenderer() { Shutdown(); }

// Builds the programs, then the buffers and fixed meshes; once ready, a repeated call returns at
// once. If one program fails, Shutdown releases those already built and Render goes on only
// clearing the screen.
bool GlRenderer::Initialise(const char* glslVersion) {
    if (_isReady) return true;
    _glsl = glslVersion;
    auto build = [this](Program& p, const char* vs, const char* fs, const char* name) {
        p.id = LinkProgram(_glsl, vs, fs, name);
        if (!p.id) return false;
        // One lookup list serves all the programs. A uniform that a program lacks gets location
        // -1, which glUniform calls ignore, so SetFrameUniforms needs no cases.
        const auto at = [&p](const char* u) { return glGetUniformLocation(p.id, u); };
        p.viewProj = at("uViewProj");
        p.lightViewProj = at("uLightViewProj");
        p.lightDir = at("uLightDir");
        p.lightColor = at("uLightColor");
        p.shadowMap = at("uShadowMap");
        p.time = at("uTime");
        p.water = at("uWater");
        p.waveHeight = at("uWaveHeight");
        p.waveSpeed = at("uWaveSpeed");
        p.lit = at("uLit");
        p.camera = at("uCamera");
        p.sky = at("uSky");
        p.fogStart = at("uFogStart");
        p.cameraRight = at("uCameraRight");
        p.cameraUp = at("uCameraUp");
        return true;
    };
    const std::string litFragment = std::string(shaders::kSurfaceShading) + shaders::kLitFragment;
    const std::string waterFragment = std::string(shaders::kSurfaceShading) + shaders::kWaterFragment;
    if (!build(_lit, shaders::kLitVertex, litFragment.c_str(), "Lit") ||
        !build(_water, shaders::kWaterVertex, waterFragment.c_str(), "Water") ||
        !build(_shadow, shaders::kShadowVertex, shaders::kShadowFragment, "Shadow") ||
        !build(_color, shaders::kColorVertex, shaders::kColorFragment, "Color") ||
        !build(_particle, shaders::kParticleVertex, shaders::kColorFragment, "Particle")) {
        Shutdown();
        return false;
    }
    glGenBuffers(1, &_instanceBuffer);
    glGenBuffers(1, &_particleBuffer);
    glGenVertexArrays(1, &_stripVao);
    glGenBuffers(1, &_stripBuffer);
    glBindVertexArray(_stripVao);
    glBindBuffer(GL_ARRAY_BUFFER, _stripBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), Offset(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), Offset(offsetof(ColorVertex, color)));
    glBindVertexArray(0);
    _sea = BuildSeaMesh();
    _isReady = true;
    return true;
}

// Needs the context current if anything was created. Handles return to 0 as they are released, so
// a second call finds nothing to delete and Initialise can run again.
void GlRenderer::Shutdown() {
    if (!glDeleteBuffers) return;  // no context was ever set up
    for (auto& [mesh, gpu] : _meshes) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ibo);
    }
    _meshes.clear();
    for (GpuMesh* m : {&_sea, &_quad}) {
        if (m->vao) glDeleteVertexArrays(1, &m->vao);
        if (m->vbo) glDeleteBuffers(1, &m->vbo);
        if (m->ibo) glDeleteBuffers(1, &m->ibo);
        *m = {};
    }
    for (unsigned* b : {&_instanceBuffer, &_stripBuffer, &_particleBuffer})
        if (*b) glDeleteBuffers(1, b), *b = 0;
    if (_stripVao) glDeleteVertexArrays(1, &_stripVao), _stripVao = 0;
    if (_shadowFbo) glDeleteFramebuffers(1, &_shadowFbo), _shadowFbo = 0;
    if (_shadowTexture) glDeleteTextures(1, &_shadowTexture), _shadowTexture = 0;
    _shadowTextureSize = 0;
    for (Program* p : {&_lit, &_water, &_shadow, &_color, &_particle})
        if (p->id) glDeleteProgram(p->id), *p = {};
    _isReady = false;
}

// Returns the GPU copy of a mesh, made on first sight. The key is the mesh's address, so a mesh
// must keep its address and content while it is in the map. Draw records point at the returned
// entry, so entries must stay put while others are added.
const GlRenderer::GpuMesh& GlRenderer::Upload(const Mesh& mesh) {
    auto it = _meshes.find(&mesh);
    if (it != _meshes.end()) return it->second;
    // Library meshes never change, so each is uploaded once for the process.
    std::vector<float> vertices;
    vertices.reserve(mesh.positions.size() * 6);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // Where a mesh has fewer normals than positions the missing ones point straight up, so
        // each vertex still has six floats.
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
        vertices.insert(vertices.end(), {mesh.positions[i].x, mesh.positions[i].y, mesh.positions[i].z, n.x, n.y, n.z});
    }
    GpuMesh gpu;
    gpu.indexCount = static_cast<uint32_t>(mesh.indices.size());
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), Offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), Offset(3 * sizeof(float)));
    // Attributes 2 to 7 advance once per instance, not per vertex. Their pointers depend on where
    // a draw's instances start, so PointInstanceAttributes sets them before each mesh draw.
    for (GLuint a = 2; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // The index buffer binding is stored in the vertex array, so it has to be made while gpu.vao
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return _meshes.emplace(&mesh, gpu).first->second;
}

// Builds the two meshes that no renderer component owns: the sea, which is returned, and the
// particle quad, which goes straight into _quad.
GlRenderer::GpuMesh GlRenderer::BuildSeaMesh() {
    // A square grid of 2 x 2 cells from -1 to 1; scaled by the sea's extent
    // at draw time. Flat shading comes from the fragment shader.
    constexpr int kCells = 96;
    Mesh grid;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            grid.positions.push_back({-1 + 2.0f * x / kCells, 0, -1 + 2.0f * z / kCells});
            grid.normals.push_back({0, 1, 0});
        }
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            // A row holds kCells + 1 = 97 vertices, so the first cell has a = 0, b = 1, c = 97, d
            // = 98 and gives the triangles 0, 97, 1 and 1, 97, 98.
            const uint32_t a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
            // Clockwise from above, like the library's faces.
            grid.indices.insert(grid.indices.end(), {a, c, b, b, c, d});
        }
    GpuMesh sea = Upload(grid);
    // The key is the address of a local about to die, and a later mesh at that address would be
    // taken for this one. Erasing the entry frees nothing on the GPU: the copy in sea keeps the GL
    // names, and Shutdown deletes them through _sea.
    _meshes.erase(&grid);
    // A camera-facing quad for particles: corners from -0.5 to 0.5.
    Mesh quad;
    quad.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    quad.normals.assign(4, {0, 0, -1});
    quad.indices = {0, 2, 1, 1, 2, 3};
    _quad = Upload(quad);
    _meshes.erase(&quad);
    // Particles feed only the position-size and colour attributes.
    glBindVertexArray(_quad.vao);
    // Upload enabled these for mesh instances, but the particle draw supplies pointers for 2 and 3
    // only.
    for (GLuint a = 4; a <= 7; ++a) glDisableVertexAttribArray(a);
    glBindVertexArray(0);
    return sea;
}

// Refreshes the culled flag of live, enabled renderers; the others are skipped and keep the flag
// they had.
void GlRenderer::Cull(Runtime& runtime, const Camera& camera) {
    (void)runtime;
    const std::array<Plane, 6> planes = camera.FrustumPlanes();
    _stats.culled = 0;
    for (Renderer* r : RenderService::Current().Renderers()) {
        if (!r->IsAlive() || !r->IsActiveAndEnabled()) continue;
        const Bounds b = r->WorldBounds();
        const Vector3 center = b.Center(), extents = b.Extents();
        bool isVisible = true;
        // Plane normals point into the view. A box reaches dot(abs(normal), extents) towards a
        // plane and is outside only when its centre lies further behind: with normal (1, 0, 0) and
        // extents (2, 1, 1), a centre at -1.5 is kept and one at -2.5 is culled. A box near a
        // corner of the view may be kept although none of it shows.
        for (const Plane& p : planes)
            if (p.GetDistanceToPoint(center) < -glm::dot(glm::abs(p.normal), extents)) {
                isVisible = false;
                break;
            }
        r->SetCulled(!isVisible);
        if (!isVisible) ++_stats.culled;
    }
}

// Turns the mesh batches into draw records and one flat instance list. Each pair of sub-mesh and
// kind becomes one instanced draw, because its instances share an index range.
void GlRenderer::Gather(Runtime& runtime) {
    (void)runtime;
    _instances.clear();
    _draws.clear();
    _shadowDraws.clear();
    // Starts from the renderer's own sea settings; water found below changes this copy, for this
    // frame only.
    _frameSea = sea;
    bool hasContentSea = false;
    std::vector<std::array<std::vector<Instance>, kKindCount>> bins;
    std::vector<Instance> casters;
    for (const MeshBatch& batch : RenderService::Current().MeshBatches()) {
        const Mesh& mesh = *batch.mesh;
        const GpuMesh& gpu = Upload(mesh);
        const size_t subCount = std::max<size_t>(1, mesh.subMeshes.size());
        bins.assign(subCount, {});
        casters.clear();
        for (MeshRenderer* r : batch.renderers) {
            const Matrix4& model = r->GetTransform().LocalToWorldMatrix();
            bool isOpaque = true;
            for (size_t s = 0; s < subCount; ++s) {
                // Sub-meshes past the last material slot reuse the last material.
                const Material& m = r->DrawMaterial(std::min(s, r->MaterialCount() - 1));
                const int kind = KindOf(m);
                if (kind == kWater) {
                    // The first water surface met gives the sea its look, and its height from the
                    // translation column of the matrix. Water gets no instance of its own, since
                    // DrawScene draws the one sea grid instead.
                    if (!hasContentSea) TakeSea(m, model[3].y);
                    hasContentSea = true;
                    isOpaque = false;
                    continue;
                }
                if (IsBlended(kind)) isOpaque = false;
                Color emission = m.IsEmissionEnabled() ? m.EmissionColor() : Color(0, 0, 0, 0);
                // The emission's fourth component carries the receive-shadows flag as 1 or 0.
                emission.w = r->receiveShadows ? 1.0f : 0.0f;
                bins[s][kind].push_back({model, m.MainColor(), emission});
            }
            // The shadow pass draws the whole mesh, so a single see-through or water sub-mesh
            // keeps the entire object from casting.
            if (r->castShadows && isOpaque) casters.push_back({model, {}, {}});
        }
        for (size_t s = 0; s < subCount; ++s) {
            const uint32_t first = mesh.subMeshes.empty() ? 0 : mesh.subMeshes[s].firstIndex;
            const uint32_t count = mesh.subMeshes.empty() ? gpu.indexCount : mesh.subMeshes[s].indexCount;
            for (int kind = 0; kind < kKindCount; ++kind) {
                std::vector<Instance>& list = bins[s][kind];
                if (list.empty()) continue;
                // The list's size before the append is where this draw's instances begin: lists of
                // 3 and 2 start at 0 and 3. The sort below moves the records but not the
                // instances, so these positions stay right.
                _draws.push_back({&gpu, first, count, _instances.size(), list.size(), kind});
                _instances.insert(_instances.end(), list.begin(), list.end());
            }
        }
        if (!casters.empty()) {
            // Casters join the same list, so one upload serves both passes. A caster draw covers
            // all indices, whatever the sub-meshes.
            _shadowDraws.push_back({&gpu, 0, gpu.indexCount, _instances.size(), casters.size(), kLitOpaque});
            _instances.insert(_instances.end(), casters.begin(), casters.end());
        }
    }
    // Drawing order: opaque kinds first, then the see-through ones.
    std::stable_sort(_draws.begin(), _draws.end(), [](const Draw& a, const Draw& b) { return a.kind < b.kind; });
}

void GlRenderer::TakeSea(const Material& water, float level) {
    _frameSea.isEnabled = true;
    _frameSea.level = level;
    _frameSea.color = water.MainColor();
    if (water.HasProperty("_WaveHeight")) _frameSea.waveHeight = water.GetFloat("_WaveHeight");
    if (water.HasProperty("_WaveSpeed")) _frameSea.waveSpeed = water.GetFloat("_WaveSpeed");
}

void GlRenderer::GatherStrips(Runtime& runtime, const Camera& camera) {
    (void)runtime;
    _strips.clear();
    const Vector3 eye = camera.GetTransform().Position();
    auto strip = [&](const std::vector<Vector3>& points, float w0, float w1, const Color& c0, const Color& c1) {
        if (points.size() < 2) return;
        const size_t n = points.size();
        auto side = [&](size_t i) {
            // The direction at a point runs from its previous to its next neighbour, or along the
            // one segment at an end. Crossed with the line to the eye, it gives a side vector that
            // turns the ribbon's face to the camera. Neighbouring segments compute the same side
            // for their shared point, so they join without a gap.
            const Vector3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
            const Vector3 toEye = eye - points[i];
            Vector3 s = glm::cross(tangent, toEye);
            const float len = glm::length(s);
            // Coinciding points, or a tangent aimed at the eye, leave a cross product near zero;
            // the fixed side avoids dividing by it.
            return len > 1e-6f ? s / len : Vector3(1, 0, 0);
        };
        for (size_t i = 0; i + 1 < n; ++i) {
            const float t0 = static_cast<float>(i) / (n - 1), t1 = static_cast<float>(i + 1) / (n - 1);
            // The width is blended by point index, not by length along the line: three points
            // going from width 1 to 0 get half-widths 0.5, 0.25 and 0.
            const Vector3 s0 = side(i) * (0.5f * (w0 + (w1 - w0) * t0));
            const Vector3 s1 = side(i + 1) * (0.5f * (w0 + (w1 - w0) * t1));
            const Color a = c0 + (c1 - c0) * t0, b = c0 + (c1 - c0) * t1;
            const Vector3 p0 = points[i], p1 = points[i + 1];
            _strips.insert(_strips.end(), {{p0 - s0, a}, {p0 + s0, a}, {p1 + s1, b}, {p0 - s0, a}, {p1 + s1, b}, {p1 - s1, b}});
        }
    };
    for (Renderer* r : RenderService::Current().Renderers()) {
        if (!r->IsVisible()) continue;
        if (auto* line = dynamic_cast<LineRenderer*>(r)) {
            std::vector<Vector3> points = line->WorldPositions();
            // Repeating the first point closes the loop; with two points that would only retrace
            // the single segment.
            if (line->loop && points.size() > 2) points.push_back(points.front());
            strip(points, line->startWidth, line->endWidth, line->startColor, line->endColor);
        } else if (auto* trail = dynamic_cast<TrailRenderer*>(r)) {
            // Newest point first, so the start width sits at the object.
            std::vector<Vector3> points;
            for (auto it = trail->Points().rbegin(); it != trail->Points().rend(); ++it) points.push_back(it->position);
            strip(points, trail->startWidth, trail->endWidth, trail->startColor, trail->endColor);
        } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
            const Matrix4& m = sprite->GetTransform().LocalToWorldMatrix();
            const Color c = sprite->color * sprite->DrawMaterial().MainColor();
            const float hw = sprite->size.x * 0.5f, hh = sprite->size.y * 0.5f;
            auto at = [&m](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
            if (sprite->sprite == "Circle") {
                constexpr int kSegments = 24;
                const Vector3 center = at(0, 0);
                for (int i = 0; i < kSegments; ++i) {
                    const float a0 = 6.2831853f * i / kSegments, a1 = 6.2831853f * (i + 1) / kSegments;
                    _strips.insert(_strips.end(), {{center, c}, {at(std::cos(a0) * hw, std::sin(a0) * hh), c},
                                                   {at(std::cos(a1) * hw, std::sin(a1) * hh), c}});
                }
            } else {
                _strips.insert(_strips.end(), {{at(-hw, -hh), c}, {at(-hw, hh), c}, {at(hw, hh), c},
                                               {at(-hw, -hh), c}, {at(hw, hh), c}, {at(hw, -hh), c}});
            }
        }
    }
}

void GlRenderer::GatherParticles(Runtime& runtime) {
    (void)runtime;
    _particles.clear();
    for (ParticleSystem* system : RenderService::Current().ParticleSystems()) {
        if (!system->IsAlive() || !system->IsActiveAndEnabled()) continue;
        // Without a material the tint is white, which leaves the particle's own colour unchanged.
        const Color tint = system->sharedMaterial ? system->sharedMaterial->Shared().MainColor() : Color(1, 1, 1, 1);
        for (const engine::Particle& p : system->Particles())
            _particles.push_back({Vector4(system->WorldPosition(p), system->CurrentSize(p)), system->CurrentColor(p) * tint});
    }
    _stats.particles = static_cast<int>(_particles.size());
}

// Fits an orthographic light view around the ground the camera sees and picks a map size that
// matches the screen's detail.
GlRenderer::ShadowView GlRenderer::FitShadowView(const Camera& camera, const Vector3& lightDir, float groundLevel,
                                                 int viewHeight, float pixelsPerTexel, float maxHalfSide,
                                                 int maxSize, int currentSize) {
    constexpr float kFarthest = 60;  // beyond this the fog hides shadows
    constexpr float kMargin = 2;     // room for surfaces standing above the ground
    const float range = std::max(4.0f, maxHalfSide);
    // Where the view's corners and centre meet the ground.
    const Vector3 corners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0.5f, 0.5f, 0}};
    Vector3 hits[5];
    for (int i = 0; i < 5; ++i) {
        const Ray ray = camera.ViewportPointToRay(corners[i]);
        float t = kFarthest;
        // Only a ray pointing down can meet the ground: from 10 above it with a direction.y of
        // -0.5, t is 20. Level or rising rays, and hits further off, end at kFarthest.
        if (ray.direction.y < -1e-4f) t = std::clamp((groundLevel - ray.origin.y) / ray.direction.y, 0.0f, kFarthest);
        hits[i] = ray.origin + ray.direction * t;
    }
    const Vector3 focus = hits[4];
    // The up vector must not be parallel to the view direction, so a nearly vertical light uses
    // the z axis.
    const Vector3 up = std::abs(lightDir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // The light's eye stands 2 x range back from the focus and the far plane lies at 4 x range, so
    // the focus sits about midway in depth and there is room for casters on the light's side of
    // it.
    const Matrix4 view = glm::lookAtLH(focus - lightDir * (range * 2), focus, up);
    // The smallest square around the hits in the light's view, kept within
    // the largest one allowed.
    Vector2 low(1e9f), high(-1e9f);
    for (const Vector3& h : hits) {
        const Vector2 p(view * Vector4(h, 1));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // Hits spanning 30 by 18 give a half side of 15 + 2 = 17. With a range of 40 the centre may
    // then move 23 either way, which keeps the square inside the largest one.
    const float half = std::min(range, std::max(high.x - low.x, high.y - low.y) * 0.5f + kMargin);
    const Vector2 centre = glm::clamp((low + high) * 0.5f, Vector2(-range + half), Vector2(range - half));
    // The texel's size from the pixel's where the camera looks, in steps of
    // 256 texels.
    const float distance = std::max(1.0f, glm::length(focus - camera.GetTransform().Position()));
    // The world size of a screen pixel at the focus. A half height of 9 over 1080 rows gives about
    // 0.0167; with 2 pixels per texel and a half side of 17, the 34 units need 1020 texels,
    // rounded up to 1024.
    const float pixel = 2 * camera.HalfHeightAt(distance) / std::max(1, viewHeight);
    const float texel = std::max(1e-4f, pixel * std::max(0.25f, pixelsPerTexel));
    const int wanted = static_cast<int>(std::ceil(2 * half / texel / 256.0f)) * 256;
    ShadowView out;
    // The inner clamp keeps the limit itself between 256 and 4096, so the outer clamp has ordered
    // bounds. For a needed size of 1024, the reuse below keeps a current 1280 but not 1536.
    out.size = std::clamp(wanted, 256, std::clamp(maxSize, 256, 4096));
    // A map a little larger than needed is kept, so a moving camera does not
    // make it reallocate back and forth.
    if (currentSize >= out.size && currentSize < out.size + 512 && currentSize <= maxSize) out.size = currentSize;
    out.halfSide = half;
    Matrix4 projection = glm::orthoLH_NO(centre.x - half, centre.x + half, centre.y - half, centre.y + half, 0.1f,
                                         range * 4);
    // Snap to whole texels so shadows do not shimmer as the camera moves.
    const Vector4 origin = projection * view * Vector4(0, 0, 0, 1);
    // Clip space spans 2 units across the map, so half its size is the number of texels per unit.
    // With 1024 texels an origin at 0.1 lies at 51.2; it is moved to 51, and the whole projection
    // shifts along with it.
    const float texels = static_cast<float>(out.size) * 0.5f;
    const Vector2 snapped = glm::round(Vector2(origin) * texels) / texels;
    projection[3][0] += snapped.x - origin.x;
    projection[3][1] += snapped.y - origin.y;
    out.viewProjection = projection * view;
    return out;
}

// Must run after Gather, whose sea level serves as the ground, and before EnsureShadowMap, which
// allocates the size stored here.
Matrix4 GlRenderer::LightViewProjection(const Camera& camera, const Vector3& lightDir, int viewHeight) {
    const ShadowView fitted = FitShadowView(camera, lightDir, _frameSea.level, viewHeight, shadowPixelsPerTexel,
                                            shadowDistance, shadowMapSize, _shadowTextureSize);
    _wantedShadowSize = fitted.size;
    return fitted.viewProjection;
}

// Creates the depth texture and framebuffer on first use and only replaces the texture's storage
// when the wanted size changes.
bool GlRenderer::EnsureShadowMap() {
    const int size = std::clamp(_wantedShadowSize > 0 ? _wantedShadowSize : shadowMapSize, 256, 4096);
    if (_shadowTexture && _shadowTextureSize == size) return true;
    if (!_shadowTexture) glGenTextures(1, &_shadowTexture);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling now returns the result of comparing a reference depth with the stored one, and
    // linear filtering can mix neighbouring results into softer edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!_shadowFbo) glGenFramebuffers(1, &_shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _shadowTexture, 0);
    const GLenum none = GL_NONE;
    // With depth as the only attachment there is no colour to write or read.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool isComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!isComplete) {
        Log::Error("Renderer: the shadow map cannot be drawn into; shadows are off");
        return false;
    }
    _shadowTextureSize = size;
    return true;
}

// OpenGL ES 3.0 draw calls take no base instance, so a draw's first instance goes into the byte
// offsets instead. The caller must bind the vertex array first, because the pointers are stored
// there. The matrix needs four attributes, one per column, numbers 2 to 5.
void GlRenderer::PointInstanceAttributes(size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const size_t base = firstInstance * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              Offset(base + offsetof(Instance, model) + c * sizeof(Vector4)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), Offset(base + offsetof(Instance, color)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), Offset(base + offsetof(Instance, emission)));
}

// Leaves the viewport at the map's size and face culling off; Render and DrawScene set these again
// before the scene is drawn.
void GlRenderer::DrawShadows(const Matrix4& lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
    glViewport(0, 0, _shadowTextureSize, _shadowTextureSize);
    // glClear obeys the depth mask, so depth writing has to be on before the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // thin props (leaves, planks) cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more so on slopes, so that a lit
    // surface does not shadow itself.
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(_shadow.id);
    glUniformMatrix4fv(_shadow.viewProj, 1, GL_FALSE, &lightViewProj[0][0]);
    for (const Draw& d : _shadowDraws) {
        glBindVertexArray(d.mesh->vao);
        PointInstanceAttributes(d.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT,
                                Offset(d.firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(d.instanceCount));
        ++_stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// glUniform calls act on the program in use, so p must be the one last given to glUseProgram.
void GlRenderer::SetFrameUniforms(const Program& p, const Camera& camera, const Matrix4& viewProj,
                                  const Matrix4& lightViewProj, const Vector3& lightDir, const Vector3& lightColor,
                                  double seconds) {
    const Vector3 eye = camera.GetTransform().Position();
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniformMatrix4fv(p.lightViewProj, 1, GL_FALSE, &lightViewProj[0][0]);
    glUniform3f(p.lightDir, lightDir.x, lightDir.y, lightDir.z);
    glUniform3f(p.lightColor, lightColor.x, lightColor.y, lightColor.z);
    glUniform3f(p.camera, eye.x, eye.y, eye.z);
    glUniform3f(p.sky, skyColor.x, skyColor.y, skyColor.z);
    // Far planes of 1000 and 200 start the fog at 80 and 20, the second from the lower limit.
    glUniform1f(p.fogStart, std::max(20.0f, camera.farClipPlane * 0.08f));
    // The time wraps so the waves stay smooth in long sessions.
    glUniform1f(p.time, static_cast<float>(std::fmod(seconds, 3600.0)));
    glUniform1f(p.waveHeight, _frameSea.waveHeight);
    glUniform1f(p.waveSpeed, _frameSea.waveSpeed);
    glUniform1i(p.shadowMap, 0);
}

// Draws opaque meshes, the sea, see-through meshes, strips and particles in that order. Whatever
// follows the opaque meshes is tested against their depth but writes none.
void GlRenderer::DrawScene(const Camera& camera, const Matrix4& viewProj, const Matrix4& lightViewProj,
                           const Vector3& lightDir, const Vector3& lightColor, double seconds) {
    glUseProgram(_lit.id);
    SetFrameUniforms(_lit, camera, viewProj, lightViewProj, lightDir, lightColor, seconds);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _shadowTexture);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the library's faces are clockwise seen from outside
    auto drawRange = [this](const Draw& d) {
        glUniform1i(_lit.lit, d.kind == kUnlitOpaque || d.kind == kUnlitBlended ? 0 : 1);
        glBindVertexArray(d.mesh->vao);
        PointInstanceAttributes(d.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT,
                                Offset(d.firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(d.instanceCount));
        ++_stats.drawCalls;
    };
    // One index walks the sorted draws in two parts: up to the first blended one here, and on from
    // there after the sea.
    size_t i = 0;
    for (; i < _draws.size() && !IsBlended(_draws[i].kind); ++i) drawRange(_draws[i]);

    // See-through surfaces: blended, without writing depth, after the opaque ones.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    if (_frameSea.isEnabled && _sea.vao) {
        const SeaSettings& sea = _frameSea;
        const Vector3 eye = camera.GetTransform().Position();
        // Whole cells keep the waves from sliding when the sea follows the camera.
        const float cell = 2 * sea.extent / 96;
        // The divisor 96 must match kCells in BuildSeaMesh. With an extent of 96 a cell is 2 wide,
        // and an eye at x = 5.3 puts the centre at 6.
        const Vector3 center(std::round(eye.x / cell) * cell, sea.level, std::round(eye.z / cell) * cell);
        const Instance seaInstance{glm::translate(Matrix4(1), center) * glm::scale(Matrix4(1), Vector3(sea.extent, 1, sea.extent)),
                                   sea.color, Color(0, 0, 0, 1)};
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        const size_t at = _instances.size();
        // The sea's instance goes last and the whole list is uploaded again, so the offsets of the
        // see-through draws still to come remain valid.
        _instances.push_back(seaInstance);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)), _instances.data(),
                     GL_STREAM_DRAW);
        glUseProgram(_water.id);
        SetFrameUniforms(_water, camera, viewProj, lightViewProj, lightDir, lightColor, seconds);
        glBindVertexArray(_sea.vao);
        PointInstanceAttributes(at);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(_sea.indexCount), GL_UNSIGNED_INT, nullptr, 1);
        ++_stats.drawCalls;
        // drawRange sets a uniform of _lit, so that program has to be in use again.
        glUseProgram(_lit.id);
    }
    for (; i < _draws.size(); ++i) drawRange(_draws[i]);

    glDisable(GL_CULL_FACE);
    if (!_strips.empty()) {
        glUseProgram(_color.id);
        glUniformMatrix4fv(_color.viewProj, 1, GL_FALSE, &viewProj[0][0]);
        glBindVertexArray(_stripVao);
        glBindBuffer(GL_ARRAY_BUFFER, _stripBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_strips.size() * sizeof(ColorVertex)), _strips.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_strips.size()));
        ++_stats.drawCalls;
    }
    if (!_particles.empty()) {
        const Matrix4 view = camera.ViewMatrix();
        // The rows of the view rotation are the camera's axes in world space. Matrices are indexed
        // by column first, so the first row is [0][0], [1][0], [2][0].
        const Vector3 right(view[0][0], view[1][0], view[2][0]), up(view[0][1], view[1][1], view[2][1]);
        glUseProgram(_particle.id);
        glUniformMatrix4fv(_particle.viewProj, 1, GL_FALSE, &viewProj[0][0]);
        glUniform3f(_particle.cameraRight, right.x, right.y, right.z);
        glUniform3f(_particle.cameraUp, up.x, up.y, up.z);
        glBindVertexArray(_quad.vao);
        glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_particles.size() * sizeof(Particle)), _particles.data(),
                     GL_STREAM_DRAW);
        // Meshes use attributes 2 and 3 for matrix columns. The quad has its own vertex array,
        // where they read particle data, one entry per instance.
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Particle), Offset(offsetof(Particle, positionSize)));
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Particle), Offset(offsetof(Particle, color)));
        glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, Offset(0), static_cast<GLsizei>(_particles.size()));
        ++_stats.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// The clear comes before the early returns, so without a ready renderer or a main camera the
// screen still shows the sky colour and the stats read zero.
void GlRenderer::Render(Runtime& runtime, int width, int height, double seconds) {
    _stats = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glClearColor(skyColor.x, skyColor.y, skyColor.z, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!_isReady) return;
    Camera* camera = Camera::Main();
    if (!camera) return;

    // Culling goes first so that the flags are this frame's when the lists are gathered.
    Cull(runtime, *camera);
    Gather(runtime);
    GatherStrips(runtime, *camera);
    GatherParticles(runtime);
    // Counts one per sub-mesh drawn: two sub-meshes on three renderers add 6. Shadow casters and
    // the sea are not in _draws and do not count.
    for (const Draw& d : _draws) _stats.instances += static_cast<int>(d.instanceCount);

    // Used when there is no main light: a slightly warm light from above that casts shadows.
    Vector3 lightDir = glm::normalize(Vector3(0.35f, -1.0f, 0.45f));
    Vector3 lightColor(1, 0.96f, 0.9f);
    bool hasShadows = true;
    if (Light* light = RenderService::Current().MainLight()) {
        lightDir = light->Direction();
        lightColor = Vector3(light->color) * light->intensity;
        hasShadows = light->shadows;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Uploaded before the shadow pass, because the casters are in this list too.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(Instance)), _instances.data(),
                 GL_STREAM_DRAW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const Matrix4 lightViewProj = LightViewProjection(*camera, lightDir, height);
    const bool isShadowed = hasShadows && EnsureShadowMap();
    if (isShadowed) DrawShadows(lightViewProj);
    else if (EnsureShadowMap()) {
        // An empty map: everything reads as lit.
        glBindFramebuffer(GL_FRAMEBUFFER, _shadowFbo);
        // Clearing sets each depth to 1, the farthest value, so the less-or-equal comparison
        // passes.
        glClear(GL_DEPTH_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, width, height);
    const Matrix4 viewProj = camera->ProjectionMatrix() * camera->ViewMatrix();
    DrawScene(*camera, viewProj, lightViewProj, lightDir, lightColor, seconds);
    glDisable(GL_DEPTH_TEST);
}

// Projects each visible text's position and draws it with ImGui's current font, so it needs an
// open ImGui frame. No depth test against the scene is made, so nearer objects do not hide a text.
void GlRenderer::DrawWorldTexts(Runtime& runtime, ImDrawList& drawList, int width, int height, float pixelScale) {
    (void)runtime;
    (void)width;
    Camera* camera = Camera::Main();
    if (!camera) return;
    ImFont* font = ImGui::GetFont();
    const float scale = pixelScale > 0 ? pixelScale : 1;
    for (Renderer* r : RenderService::Current().Renderers()) {
        auto* text = dynamic_cast<TextRenderer*>(r);
        if (!text || !text->IsVisible() || text->text.empty()) continue;
        const Vector3 screen = camera->WorldToScreenPoint(text->GetTransform().Position());
        if (screen.z <= camera->nearClipPlane) continue;
        // A line's height in pixels at the text's depth.
        const float worldHeight = text->fontSize * std::abs(text->GetTransform().LossyScale().y);
        // A text 1 unit high where the half height is 5.4 covers 1080 / 10.8 = 100 pixels on a
        // screen 1080 high, which becomes size 50 at a scale of 2.
        const float pixels = worldHeight * height / (2 * camera->HalfHeightAt(screen.z));
        const float size = std::clamp(pixels / scale, 4.0f, 256.0f);
        const ImVec2 extent = font->CalcTextSizeA(size, 1e6f, 0, text->text.c_str());
        float x = screen.x / scale;
        if (text->alignment == TextAlignment::Center) x -= extent.x * 0.5f;
        if (text->alignment == TextAlignment::Right) x -= extent.x;
        // The camera's y grows upwards and ImGui's downwards. With height 1080, screen.y 270,
        // scale 2 and a text 20 high, y is 405 - 10 = 395, which centres the text on its point.
        const float y = (height - screen.y) / scale - extent.y * 0.5f;
        const Color c = glm::clamp(text->color, Color(0), Color(1));
        drawList.AddText(font, size, ImVec2(x, y), ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, c.w)),
                         text->text.c_str());
    }
}

}  // namespace engine::front
