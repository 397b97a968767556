/*
 * Checks the geometry of the built-in meshes that MeshLibrary hands out by id. One parameterised
 * test runs over a table of meshes and proves structure: index ranges, sub-mesh layout, flat
 * normals, and either a closed outward surface or a single facing side. The remaining tests pin
 * down sizes, the split of the hexagon into top and sides, and the answer to an unknown id. A new
 * mesh gets the structural checks by adding a row to the table.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/world/render/MeshLibrary.h"

namespace engine {
namespace {

// One row of the table. The facing normal is read just for open meshes, so closed ones leave it
// empty.
struct MeshCase {
    const char* id;
    bool isClosed;
    Vector3 openFaceNormal;  // for open meshes: the side they face
    size_t subMeshCount;
};

const MeshCase kMeshes[] = {
    {"Cube", true, {}, 1},          {"Sphere", true, {}, 1},        {"Capsule", true, {}, 1},
    {"Cylinder", true, {}, 1},      {"Cone", true, {}, 1},          {"Plane", false, {0, 1, 0}, 1},
    {"Quad", false, {0, 0, -1}, 1}, {"HexPrism", true, {}, 2},      {"TreeTrunk", true, {}, 1},
    {"TreeCrown", true, {}, 1},     {"Rock", true, {}, 1},
};

using EdgeKey = std::tuple<int, int, int, int, int, int>;

EdgeKey Key(const Vector3& a, const Vector3& b) {
    auto q = [](float f) { return static_cast<int>(std::lround(f * 10000)); };
    return {q(a.x), q(a.y), q(a.z), q(b.x), q(b.y), q(b.z)};
}

class MeshLibraryTest : public testing::TestWithParam<MeshCase> {};

TEST_P(MeshLibraryTest, MeshIsWellFormedFlatShadedAndFacesOutward) {
    const MeshCase& c = GetParam();
    const Mesh* mesh = MeshLibrary::Get(c.id);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->id, c.id);
    ASSERT_FALSE(mesh->indices.empty());
    ASSERT_EQ(mesh->positions.size(), mesh->normals.size());
    ASSERT_EQ(mesh->indices.size() % 3, 0u);

    // Sub-meshes tile the index list in order.
    ASSERT_EQ(mesh->subMeshes.size(), c.subMeshCount);
    // Each sub-mesh must begin where the previous one ended, and the running sum must finish at
    // the size of the index list. Together this rules out gaps, overlaps and unused indices at the
    // end.
    uint32_t next = 0;
    for (const SubMesh& s : mesh->subMeshes) {
        EXPECT_EQ(s.firstIndex, next);
        EXPECT_GT(s.indexCount, 0u);
        EXPECT_EQ(s.indexCount % 3, 0u);
        next += s.indexCount;
    }
    EXPECT_EQ(next, mesh->indices.size());

    double signedVolume = 0;
    std::map<EdgeKey, int> directedEdges;
    for (size_t i = 0; i < mesh->indices.size(); i += 3) {
        const uint32_t ia = mesh->indices[i], ib = mesh->indices[i + 1], ic = mesh->indices[i + 2];
        // These assertions stop the test before a bad index is used to read the arrays below.
        ASSERT_LT(ia, mesh->positions.size());
        ASSERT_LT(ib, mesh->positions.size());
        ASSERT_LT(ic, mesh->positions.size());
        const Vector3 a = mesh->positions[ia], b = mesh->positions[ib], c3 = mesh->positions[ic];
        const Vector3 cross = glm::cross(b - a, c3 - a);
        // The length of the cross product is twice the triangle's area. A zero length would also
        // make the normalize below meaningless, so this has to come first.
        ASSERT_GT(glm::length(cross), 1e-7f) << "degenerate triangle at index " << i;
        const Vector3 winding = glm::normalize(cross);
        // Flat shading: the three corners carry the face normal, which the winding agrees with.
        for (uint32_t v : {ia, ib, ic}) {
            EXPECT_NEAR(glm::length(mesh->normals[v]), 1.0f, 1e-4f);
            EXPECT_GT(glm::dot(mesh->normals[v], winding), 0.999f) << c.id << " triangle " << i / 3;
            EXPECT_TRUE(mesh->bounds.Contains(mesh->positions[v]));
        }
        if (!c.isClosed) {
            EXPECT_GT(glm::dot(winding, c.openFaceNormal), 0.999f);
        }
        // Adds the signed volume of the tetrahedron between the origin and this triangle. Over a
        // closed surface the parts outside cancel, so the sum is the enclosed volume wherever the
        // origin lies; a cube of side 1 gives 1, and -1 if it were wound inward.
        signedVolume += glm::dot(a, glm::cross(b, c3)) / 6.0;
        ++directedEdges[Key(a, b)];
        ++directedEdges[Key(b, c3)];
        ++directedEdges[Key(c3, a)];
    }
    if (c.isClosed) {
        // Every edge is met once in each direction: the surface is closed and
        // consistently wound; a positive volume means it winds outward.
        for (const auto& [edge, count] : directedEdges) {
            const auto& [x0, y0, z0, x1, y1, z1] = edge;
            // Looks up the same edge with its ends swapped, as a neighbouring triangle with
            // matching winding would walk it.
            auto reverse = directedEdges.find({x1, y1, z1, x0, y0, z0});
            ASSERT_NE(reverse, directedEdges.end()) << c.id << ": an edge has no twin";
            // Counts are compared with each other and not with 1, so several faces may meet at the
            // same edge as long as both directions balance.
            EXPECT_EQ(reverse->second, count);
        }
        EXPECT_GT(signedVolume, 0.01) << c.id;
    }
}

// The id becomes part of the test name, which must consist of letters, digits or underscores; keep
// new ids to those characters.
INSTANTIATE_TEST_SUITE_P(AllMeshes, MeshLibraryTest, testing::ValuesIn(kMeshes),
                         [](const testing::TestParamInfo<MeshCase>& info) { return std::string(info.param.id); });

TEST(MeshLibraryShapes, SizesMatchTheirDocumentedDimensions) {
    struct SizeCase {
        const char* id;
        Vector3 min, max;
    } cases[] = {
        {"Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {"Plane", {-5, 0, -5}, {5, 0, 5}},
        {"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
        // Flat top: corners on the x axis at radius 1, flat sides at sqrt(3)/2 on z.
        {"HexPrism", {-1, -0.5f, -0.8660254f}, {1, 0.5f, 0.8660254f}},
    };
    for (const SizeCase& c : cases) {
        const Mesh* mesh = MeshLibrary::Get(c.id);
        ASSERT_NE(mesh, nullptr) << c.id;
        for (int axis = 0; axis < 3; ++axis) {
            // The axis index picks x, y or z in turn, so a failure names the axis that is off.
            EXPECT_NEAR(mesh->bounds.min[axis], c.min[axis], 1e-4f) << c.id << " axis " << axis;
            EXPECT_NEAR(mesh->bounds.max[axis], c.max[axis], 1e-4f) << c.id << " axis " << axis;
        }
    }
    // Props stand on their origin.
    for (const char* id : {"TreeTrunk", "TreeCrown", "Rock"}) EXPECT_NEAR(MeshLibrary::Get(id)->bounds.min.y, 0, 0.05f) << id;
}

TEST(MeshLibraryShapes, HexTopSubMeshIsTheUpFacingFace) {
    const Mesh* hex = MeshLibrary::Get("HexPrism");
    ASSERT_NE(hex, nullptr);
    // The top comes first, so slot 0 of a renderer's materials colours the top face and slot 1 the
    // rest.
    const SubMesh top = hex->subMeshes[0];
    for (uint32_t i = top.firstIndex; i < top.firstIndex + top.indexCount; ++i)
        EXPECT_GT(hex->normals[hex->indices[i]].y, 0.999f);
    // The limit has no lower bound, because this sub-mesh also holds the bottom face, whose
    // normals point straight down with y = -1.
    const SubMesh sides = hex->subMeshes[1];
    for (uint32_t i = sides.firstIndex; i < sides.firstIndex + sides.indexCount; ++i)
        EXPECT_LT(hex->normals[hex->indices[i]].y, 0.01f);
}

TEST(MeshLibraryShapes, UnknownIdIsNullWithOneErrorLine) {
    Log::ClearCapture();
    EXPECT_EQ(MeshLibrary::Get("Teapot"), nullptr);
    EXPECT_EQ(MeshLibrary::Get("Teapot"), nullptr);
    EXPECT_TRUE(Log::Contains("\"Teapot\"", LogLevel::Error));
    // Two failed lookups must log one line between them. Has is called after the count, so the
    // count says nothing about whether Has logs.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_FALSE(MeshLibrary::Has("Teapot"));
    // The same mesh every time: built once.
    EXPECT_EQ(MeshLibrary::Get("Cube"), MeshLibrary::Get("Cube"));
}

}  // namespace
}  // namespace engine
