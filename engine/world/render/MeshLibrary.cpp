/*
 * Builds eleven simple meshes in code and looks them up by name. Each Build function passes faces
 * to a MeshBuilder, directly or through AddLathe, which spins a profile about the y axis; Finish
 * then closes the last sub-mesh and computes the bounds. The order of a face's points decides
 * where its normal points, so new faces have to follow the same winding as BuildCube's. The meshes
 * are all made when the library is first used and do not change afterwards, so Get can hand out
 * plain pointers.
 */
#include "engine/world/render/MeshLibrary.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Collects flat faces of one mesh; each face gets its own vertices.
class MeshBuilder {
public:
    explicit MeshBuilder(std::string id) { _mesh.id = std::move(id); }

    // Starts a new sub-mesh; faces added from here on belong to it.
    void BeginSubMesh() {
        CloseSubMesh();
        _subMeshStart = static_cast<uint32_t>(_mesh.indices.size());
    }

    // A convex planar polygon in winding order; repeated neighbouring points
    // (a lathe's poles) are dropped.
    void AddFace(std::vector<Vector3> points) {
        std::vector<Vector3> p;
        for (const Vector3& v : points)
            if (p.empty() || glm::distance(p.back(), v) > 1e-6f) p.push_back(v);
        while (p.size() > 1 && glm::distance(p.front(), p.back()) <= 1e-6f) p.pop_back();
        // A lathe quad at a pole has two equal corners and ends up as a triangle; a face with
        // fewer than three distinct points has no area and adds nothing.
        if (p.size() < 3) return;
        // Newell's normal follows the winding of the whole polygon.
        Vector3 n{0, 0, 0};
        // Around the closed loop the cross products sum to twice the area times the normal,
        // wherever the origin lies. The cube's +x face, of area 1, gives (2, 0, 0).
        for (size_t i = 0; i < p.size(); ++i) n += glm::cross(p[i], p[(i + 1) % p.size()]);
        n = glm::normalize(n);
        const auto base = static_cast<uint32_t>(_mesh.positions.size());
        for (const Vector3& v : p) {
            _mesh.positions.push_back(v);
            _mesh.normals.push_back(n);
        }
        // A fan from the first point: a quad gives 0,1,2 and 0,2,3, both with the polygon's
        // winding. This fills the face correctly only because it is convex.
        for (uint32_t i = 1; i + 1 < p.size(); ++i) {
            _mesh.indices.push_back(base);
            _mesh.indices.push_back(base + i);
            _mesh.indices.push_back(base + i + 1);
        }
    }

    Mesh Finish() {
        CloseSubMesh();
        _mesh.bounds = Bounds::FromPoints(_mesh.positions);
        // Moves the mesh out, so a builder is good for one Finish.
        return std::move(_mesh);
    }

private:
    void CloseSubMesh() {
        const auto end = static_cast<uint32_t>(_mesh.indices.size());
        // Empty ranges are skipped, so a BeginSubMesh before the first face leaves no entry, and a
        // mesh that never calls it gets one sub-mesh with all its indices.
        if (end > _subMeshStart) _mesh.subMeshes.push_back({_subMeshStart, end - _subMeshStart});
        _subMeshStart = end;
    }

    Mesh _mesh;
    uint32_t _subMeshStart = 0;
};

// One point of a lathe profile: radius from the y axis at a height.
struct ProfilePoint {
    float radius;
    float y;
};

Vector3 OnRing(float radius, float y, int segment, int segments, float phase) {
    // With no phase, segment 3 of 12 is a quarter turn and lands on +z. Growing angles run from +x
    // towards +z, which the winding in AddLathe depends on.
    const float a = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments) + phase;
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

// Turns a profile (bottom to top) about the y axis; ends with a radius above
// zero get a flat cap.
void AddLathe(MeshBuilder& b, const std::vector<ProfilePoint>& profile, int segments, float phase = 0) {
    // The profile needs at least one point and must rise: going up first and then on to the next
    // segment makes the side normals point outwards, while a falling profile would turn them
    // inwards.
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const ProfilePoint lo = profile[k], hi = profile[k + 1];
        for (int s = 0; s < segments; ++s)
            b.AddFace({OnRing(lo.radius, lo.y, s, segments, phase), OnRing(hi.radius, hi.y, s, segments, phase),
                       OnRing(hi.radius, hi.y, s + 1, segments, phase), OnRing(lo.radius, lo.y, s + 1, segments, phase)});
    }
    if (profile.front().radius > 0) {
        std::vector<Vector3> cap;
        for (int s = 0; s < segments; ++s) cap.push_back(OnRing(profile.front().radius, profile.front().y, s, segments, phase));
        b.AddFace(cap);
    }
    if (profile.back().radius > 0) {
        std::vector<Vector3> cap;
        // Runs backwards compared with the bottom cap: growing angles give a normal of -y, falling
        // ones +y.
        for (int s = segments - 1; s >= 0; --s) cap.push_back(OnRing(profile.back().radius, profile.back().y, s, segments, phase));
        b.AddFace(cap);
    }
}

// A quarter-circle of rings from a pole to the equator (or back), for
// spheres and capsule ends.
void AddArc(std::vector<ProfilePoint>& profile, float radius, float centerY, int rings, bool isBottom) {
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        const float a = isBottom ? -kPi / 2 + t * kPi / 2 : t * kPi / 2;
        const float r = radius * std::cos(a);
        // The cosine at a pole comes out as a tiny number rather than zero; snapping it lets
        // AddLathe see a radius of 0 and add no cap.
        profile.push_back({std::abs(r) < 1e-6f ? 0.0f : r, centerY + radius * std::sin(a)});
    }
}

Mesh BuildCube() {
    MeshBuilder b("Cube");
    const float h = 0.5f;
    // Each face listed clockwise as seen from outside.
    b.AddFace({{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}});        // +x
    b.AddFace({{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}});    // -x
    b.AddFace({{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}});        // +y
    b.AddFace({{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}});    // -y
    b.AddFace({{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}});        // +z
    b.AddFace({{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}});    // -z
    return b.Finish();
}

Mesh BuildSphere() {
    MeshBuilder b("Sphere");
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.5f, 0, 4, true);
    // Both arcs include the equator, so one copy goes: 5 + 5 - 1 = 9 points, making 8 bands of 12
    // faces.
    profile.pop_back();
    AddArc(profile, 0.5f, 0, 4, false);
    AddLathe(b, profile, 12);
    return b.Finish();
}

Mesh BuildCapsule() {
    MeshBuilder b("Capsule");
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.5f, -0.5f, 3, true);
    // No point is popped here: the lower arc ends at y = -0.5 and this one starts at 0.5, and the
    // band between them is the straight wall. The whole capsule is 2 high.
    AddArc(profile, 0.5f, 0.5f, 3, false);
    AddLathe(b, profile, 12);
    return b.Finish();
}

Mesh BuildCylinder() {
    MeshBuilder b("Cylinder");
    AddLathe(b, {{0.5f, -1}, {0.5f, 1}}, 12);
    return b.Finish();
}

Mesh BuildCone() {
    MeshBuilder b("Cone");
    // The zero radius at the top turns the sides into triangles and leaves only the bottom cap.
    AddLathe(b, {{0.5f, -0.5f}, {0, 0.5f}}, 12);
    return b.Finish();
}

Mesh BuildPlane() {
    MeshBuilder b("Plane");
    const int cells = 10;
    const float size = 10, step = size / cells, start = -size / 2;
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            const float x0 = start + step * i, x1 = x0 + step, z0 = start + step * j, z1 = z0 + step;
            // Wound to face +y. Faces share no vertices, so the 100 squares take 400 vertices and
            // 600 indices.
            b.AddFace({{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}});
        }
    }
    return b.Finish();
}

Mesh BuildQuad() {
    MeshBuilder b("Quad");
    // Wound to face -z; there is no second face for the other side.
    b.AddFace({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
    return b.Finish();
}

Mesh BuildHexPrism() {
    MeshBuilder b("HexPrism");
    std::array<Vector3, 6> top, bottom;
    for (int i = 0; i < 6; ++i) {
        const float a = kPi / 3 * static_cast<float>(i);
        top[i] = {std::cos(a), 0.5f, std::sin(a)};
        bottom[i] = {std::cos(a), -0.5f, std::sin(a)};
    }
    // Sub-mesh 0 is the top alone (4 triangles, 12 indices); sub-mesh 1 holds the sides and the
    // bottom (48 indices).
    b.BeginSubMesh();
    b.AddFace({top[5], top[4], top[3], top[2], top[1], top[0]});
    b.BeginSubMesh();
    for (int i = 0; i < 6; ++i) {
        const int j = (i + 1) % 6;
        b.AddFace({bottom[i], top[i], top[j], bottom[j]});
    }
    b.AddFace({bottom[0], bottom[1], bottom[2], bottom[3], bottom[4], bottom[5]});
    return b.Finish();
}

Mesh BuildTreeTrunk() {
    MeshBuilder b("TreeTrunk");
    AddLathe(b, {{0.15f, 0}, {0.1f, 1}}, 6);
    return b.Finish();
}

Mesh BuildTreeCrown() {
    // Two stacked cones read as a low-poly fir.
    MeshBuilder b("TreeCrown");
    AddLathe(b, {{0.7f, 0}, {0.25f, 0.8f}}, 7);
    // Starts 0.1 below the top of the lower part, so the two overlap, and is turned by half a
    // segment, a full one being 2 * kPi / 7.
    AddLathe(b, {{0.5f, 0.7f}, {0, 1.6f}}, 7, kPi / 7);
    return b.Finish();
}

Mesh BuildRock() {
    // An icosahedron with fixed dents, flattened and set on the ground.
    MeshBuilder b("Rock");
    const float t = (1 + std::sqrt(5.0f)) / 2;
    std::array<Vector3, 12> v = {Vector3{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                 {0, -1, -t},       {0, 1, -t}, {t, 0, -1},  {t, 0, 1},   {-t, 0, -1}, {-t, 0, 1}};
    const std::array<float, 12> dents = {1.0f, 0.85f, 0.95f, 1.05f, 0.9f, 1.1f, 0.92f, 0.88f, 1.08f, 0.97f, 0.9f, 1.02f};
    for (size_t i = 0; i < v.size(); ++i) {
        v[i] = glm::normalize(v[i]) * 0.5f * dents[i];
        // The lowest corner, v[3], is at about -0.447 before this and ends at -0.29 + 0.3 = 0.01,
        // just above y = 0.
        v[i].y = v[i].y * 0.65f + 0.3f;
    }
    static constexpr int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                         {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                         {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                         {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (const auto& f : faces) b.AddFace({v[f[0]], v[f[1]], v[f[2]]});
    return b.Finish();
}

struct Library {
    // std::less<> lets find and count take a string_view without building a string.
    std::map<std::string, Mesh, std::less<>> meshes;
    std::set<std::string, std::less<>> reportedUnknown;
    std::mutex mutex;

    Library() {
        // Elements of an initializer list are const, so m is a copy, which can then be moved into
        // the map.
        for (Mesh m : {BuildCube(), BuildSphere(), BuildCapsule(), BuildCylinder(), BuildCone(), BuildPlane(),
                       BuildQuad(), BuildHexPrism(), BuildTreeTrunk(), BuildTreeCrown(), BuildRock()})
            meshes.emplace(m.id, std::move(m));
    }
};

Library& TheLibrary() {
    static Library library;  // built once, on first use, safely across threads
    return library;
}

}  // namespace

const Mesh* MeshLibrary::Get(std::string_view id) {
    Library& library = TheLibrary();
    auto it = library.meshes.find(id);
    if (it != library.meshes.end()) return &it->second;
    // Guards reportedUnknown only; meshes is read without the lock because nothing alters it after
    // construction.
    std::lock_guard lock(library.mutex);
    if (library.reportedUnknown.emplace(id).second)
        Log::Error("Mesh library has no mesh \"" + std::string(id) + "\"");
    return nullptr;
}

// Unlike Get, logs nothing for an unknown id.
bool MeshLibrary::Has(std::string_view id) { return TheLibrary().meshes.count(id) != 0; }

std::vector<std::string> MeshLibrary::Ids() {
    std::vector<std::string> ids;
    // The map iterates in key order, so the names come out sorted.
    for (const auto& [id, mesh] : TheLibrary().meshes) ids.push_back(id);
    return ids;
}

}  // namespace engine
