/*
 * Static access to the navigation meshes for callers that hold no mesh themselves. Each query
 * looks up the mesh of the given kind through CurrentMesh, narrows the area mask and passes the
 * work on. With no service or no built mesh, a query answers with a miss, an empty path or a
 * blocked ray instead of failing. The area functions at the end translate names and numbers into
 * masks and mesh codes.
 */
#include "engine/world/navigation/Navigation.h"

#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/world/navigation/NavigationService.h"

namespace engine {

namespace {

// The number is also the bit position in an area mask, as GetAreaMask shifts by it.
constexpr std::array<std::pair<const char*, int>, 4> kAreas = {
    {{"Walkable", 0}, {"Not Walkable", Navigation::kNotWalkableArea}, {"Jump", 2}, {"Water", 3}}};

// Keeps the low 16 bits, so a mask of -1 becomes 0xFFFF, every area.
uint16_t ToMask(int areaMask) {
    return static_cast<uint16_t>(static_cast<unsigned>(areaMask) & 0xFFFFu);
}

const NavMesh* CurrentMesh(NavMeshKind kind) {
    const NavigationService* service = NavigationService::Find();
    return service && service->Mesh(kind).IsBuilt() ? &service->Mesh(kind) : nullptr;
}

NavRandom RuntimeRandom() {
    return [] { return Random::Current().Value01(); };
}

}  // namespace

bool Navigation::SamplePosition(NavMeshKind kind, const Vector3& point, NavMeshHit& hit,
                                float maxDistance, int areaMask) {
    // Reset first, so a failed search leaves no result from an earlier call in hit.
    hit = NavMeshHit{};
    const NavMesh* mesh = CurrentMesh(kind);
    Vector3 found;
    if (!mesh || !mesh->SamplePosition(point, maxDistance, found, ToMask(areaMask))) return false;
    hit.position = found;
    hit.distance = glm::distance(point, found);
    hit.isHit = true;
    return true;
}

bool Navigation::RandomPoint(NavMeshKind kind, Vector3& result, int areaMask) {
    const NavMesh* mesh = CurrentMesh(kind);
    return mesh && mesh->RandomPoint(RuntimeRandom(), result, ToMask(areaMask));
}

bool Navigation::RandomPointInCircle(NavMeshKind kind, const Vector3& center, float radius,
                                     Vector3& result, int areaMask) {
    const NavMesh* mesh = CurrentMesh(kind);
    return mesh && mesh->RandomPointInCircle(center, radius, RuntimeRandom(), result,
                                             ToMask(areaMask));
}

NavPath Navigation::FindPath(NavMeshKind kind, const Vector3& from, const Vector3& to,
                             int areaMask) {
    const NavMesh* mesh = CurrentMesh(kind);
    return mesh ? mesh->FindPath(from, to, ToMask(areaMask)) : NavPath{};
}

NavRaycastHit Navigation::Raycast(NavMeshKind kind, const Vector3& from, const Vector3& to,
                                  int areaMask) {
    const NavMesh* mesh = CurrentMesh(kind);
    if (mesh) return mesh->Raycast(from, to, ToMask(areaMask));
    // Without a mesh the ray counts as blocked at its start, so a caller does not take the missing
    // mesh for a clear way.
    NavRaycastHit hit;
    hit.isHit = true;
    hit.position = from;
    return hit;
}

bool Navigation::IsBuilt(NavMeshKind kind) {
    return CurrentMesh(kind) != nullptr;
}

int Navigation::GetAreaFromName(const std::string& name) {
    for (const auto& [areaName, area] : kAreas) {
        if (name == areaName) return area;
    }
    Log::Error("Navigation: no area named \"" + name + "\"");
    return -1;
}

int Navigation::GetAreaMask(const std::string& name) {
    const int area = GetAreaFromName(name);
    // Water gives 1 << 3, which is 8. An unknown name gives 0, a mask with no area in it, since
    // shifting by -1 would be undefined.
    return area < 0 ? 0 : 1 << area;
}

uint8_t Navigation::ToMeshArea(int area, const std::string& owner) {
    // Translated by name rather than cast, because the mesh has its own code for this area.
    if (area == kNotWalkableArea) return kNavAreaNotWalkable;
    // The -1 that GetAreaFromName returns for an unknown name also ends here and becomes walkable
    // ground.
    if (area < 0 || area >= kNavAreaCount) {
        Log::Error(owner + ": navigation area " + std::to_string(area) +
                   " is outside 0.." + std::to_string(kNavAreaCount - 1) +
                   "; walkable ground used");
        return kNavAreaWalkable;
    }
    return static_cast<uint8_t>(area);
}

}  // namespace engine
