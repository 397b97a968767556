/*
 * Turns level triangles into a tiled Detour mesh that can change while the game runs, and answers
 * path, ray, nearest-point and random-point queries on it. Full and partial builds share one path:
 * Recast voxelises each tile into walkable layers, a tile cache stores the layers, and the cache
 * makes the mesh tiles from them. Obstacles are kept in a list of their own and reach the cache as
 * queued requests, which Update works off a few tiles at a time until nothing is pending. Without
 * a mesh the queries report failure, but obstacles can already be added; the next successful build
 * cuts them in. Listeners are notified once the new tiles are in place.
 */
#include "engine/world/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Sizes the polygon arrays that path and ray queries keep on the stack. A path that needs more
// polygons stops at this many, does not end on the goal polygon, and is therefore reported as
// partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxPathCorners = 256;
// Search nodes the query object may open in one search. A search that runs out returns the best
// path found so far, so far goals on a finely divided mesh can come back partial.
constexpr int kMaxQueryNodes = 4096;
// Bounds the cost of a random circle query. If mesh lies under a tenth of the disc, thirty misses
// in a row happen about four times in a hundred (0.9 to the 30th), so callers must cope with a
// failed draw.
constexpr int kRandomCircleTries = 30;
// Ids must leave Detour at least this many salt bits in its 32-bit polygon refs.
constexpr int kRefBits = 22;
// Ten bits number 1024 polygons in a tile, which leaves 22 - 10 = 12 bits for tiles, so a mesh
// holds at most 4096 tile layers.
constexpr int kMinPolyBits = 10;

// Tile layers are stored as they are: they are small and memory is not the
// constraint, build time is.
struct PassThroughCompressor : public dtTileCacheCompressor {
    // The compressed form is exactly as long as the input, so a buffer of this size is enough for
    // compress below.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        // Refuses before copying, so a short destination is never written past its end and
        // compressedSize stays as the caller set it.
        if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) override {
        // The stored size is the decoded size, so this one comparison protects the caller's
        // buffer.
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Raster area codes are the engine's area number + 1, so that 0 stays Recast's
// "nothing walkable here".
unsigned char RasterCode(uint8_t area) {
    // Area 0 becomes code 1 and area 5 becomes code 6. AreaFlagsProcess subtracts the 1 again when
    // mesh tiles are made, so the two must change together.
    return area == kNavAreaNotWalkable ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
}

// Turns raster codes back into engine areas and gives every polygon the flag of
// its area: a polygon without flags is invisible to every query.
struct AreaFlagsProcess : public dtTileCacheMeshProcess {
    // The tile cache calls this for each mesh tile it makes, including those remade after an
    // obstacle change, so areas and flags survive every cut.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            const unsigned char code = polyAreas[i];
            // Codes that name no engine area, Detour's generic walkable code among them, fall back
            // to area 0 instead of producing a flag no mask would match.
            unsigned char area = 0;
            if (code != DT_TILECACHE_WALKABLE_AREA && code > 0 && code <= kNavAreaCount) {
                area = static_cast<unsigned char>(code - 1);
            }
            polyAreas[i] = area;
            // The flag is the area's bit in an area mask: code 4 becomes area 3 and flag 8, which
            // passes a filter whose mask has bit 3 set.
            polyFlags[i] = static_cast<unsigned short>(1u << area);
        }
    }
};

// Sends Recast's own errors to the game log.
class BuildContext : public rcContext {
public:
    // Logging must be on in the base class for doLog to be reached; the timers are switched off
    // because nothing here reads them.
    BuildContext() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) {
            // The length is passed on explicitly, so the text ends where Recast says it does.
            Log::Error("NavMesh: Recast: " + std::string(msg, static_cast<size_t>(len)));
        }
    }
};

// Detour and Recast read three consecutive floats, so this relies on x, y and z lying next to each
// other. The pointer lives no longer than the vector it was taken from.
const float* Ptr(const Vector3& v) {
    return &v.x;
}
Vector3 ToVector(const float* p) {
    return {p[0], p[1], p[2]};
}

// A polygon passes when its flag shares a bit with the mask. Each polygon carries exactly one area
// bit, so an include mask is enough and nothing needs excluding; a mask of 0 matches no polygon.
dtQueryFilter MakeFilter(uint16_t areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(areaMask);
    filter.setExcludeFlags(0);
    return filter;
}

// Smallest number of bits whose power of two is at least value: 5 gives 3 (room for 8), 8 also
// gives 3, and 0 or 1 gives 0.
int NextPow2Bits(int value) {
    int bits = 0;
    while ((1 << bits) < value) ++bits;
    return bits;
}

// Random numbers for Detour, which takes a plain function: the caller's source
// is parked here for the length of one query.
thread_local const NavRandom* t_random = nullptr;

// Has the plain function signature Detour's random callbacks use, and reads the source from
// t_random. That pointer must be set first, since it is dereferenced unchecked.
float DrawRandom() {
    // The test below is written as a negation so that NaN, which fails every comparison, also
    // becomes 0.
    float v = (*t_random)();
    // Detour indexes with these; keep them strictly inside [0, 1).
    if (!(v >= 0.0f)) v = 0.0f;
    // The largest float below 1 replaces 1 itself, so a target scaled from the draw has the best
    // chance of staying under the total.
    if (v >= 1.0f) v = std::nextafter(1.0f, 0.0f);
    return v;
}

// One tile layer on its way to the cache. It has no destructor: the holder must either hand data
// to the cache or release it with dtFree, and copying the struct copies only the pointer.
struct CompressedLayer {
    unsigned char* data = nullptr;
    int size = 0;
};

// What one tile needs from the build settings, in voxels.
struct VoxelConfig {
    float cs = 0.0f, ch = 0.0f;
    int walkableHeight = 0, walkableClimb = 0, walkableRadius = 0;
    // gridSize is the tile plus a border on both sides, the width actually voxelised. The border
    // lets erosion and ledge tests at the tile edge see the neighbouring ground.
    int borderSize = 0, tileSize = 0, gridSize = 0;
    float slopeCos = 0.0f;
};

// Per-triangle data worked out once for a whole build, because every tile walks the full triangle
// list and would otherwise repeat the normals and bounds.
struct TriangleInput {
    std::vector<unsigned char> codes;
    std::vector<float> bounds;  // min x, min z, max x, max z per triangle
};

TriangleInput PrepareTriangles(const NavMeshGeometry& geometry, float slopeCos) {
    TriangleInput input;
    const auto& v = geometry.Vertices();
    const auto& idx = geometry.Indices();
    const auto& areas = geometry.TriangleAreas();
    input.codes.resize(areas.size());
    input.bounds.resize(areas.size() * 4);
    for (size_t t = 0; t < areas.size(); ++t) {
        // Three indices make a triangle and three floats a vertex, hence index t * 3 into the
        // indices and times 3 again into the vertices.
        const Vector3 a = ToVector(&v[idx[t * 3] * 3]);
        const Vector3 b = ToVector(&v[idx[t * 3 + 1] * 3]);
        const Vector3 c = ToVector(&v[idx[t * 3 + 2] * 3]);
        // Recast's winding: (b - a) x (c - a) points up for a floor.
        const Vector3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // The length test comes first so a degenerate triangle is not divided by zero. With a 45
        // degree limit slopeCos is about 0.707: a normal with y of 0.9 passes, one with 0.5 or a
        // downward one does not.
        const bool isFloor = len > 0.0f && n.y / len >= slopeCos;
        // A triangle too steep to walk is kept with the null code rather than dropped, since it
        // must still be voxelised as solid matter that blocks agents.
        input.codes[t] = isFloor ? RasterCode(areas[t]) : RC_NULL_AREA;
        input.bounds[t * 4] = std::min({a.x, b.x, c.x});
        input.bounds[t * 4 + 1] = std::min({a.z, b.z, c.z});
        input.bounds[t * 4 + 2] = std::max({a.x, b.x, c.x});
        input.bounds[t * 4 + 3] = std::max({a.z, b.z, c.z});
    }
    return input;
}

// Solid volumes are marked before the walkable area is eroded, so agents keep
// their radius from them; the others re-mark the eroded area as it is.
void MarkVolumes(rcContext& ctx, const NavMeshGeometry& geometry, bool isSolid,
                 rcCompactHeightfield& chf) {
    std::vector<float> outline;
    // Volumes are applied in list order, so where two of the same kind overlap the later one
    // decides the area.
    for (const NavConvexVolume& volume : geometry.ConvexVolumes()) {
        if (volume.isSolid != isSolid) continue;
        outline.clear();
        for (const Vector3& p : volume.outline) outline.insert(outline.end(), {p.x, p.y, p.z});
        // Recast leaves cells that are already unwalkable alone, so a volume can change or remove
        // walkable ground but never create it.
        rcMarkConvexPolyArea(&ctx, outline.data(), static_cast<int>(volume.outline.size()),
                             volume.minY, volume.maxY, RasterCode(volume.area), chf);
    }
}

// Voxelises the geometry under one tile (plus its border) and stores each
// walkable layer as a tile-cache layer.
bool BuildTileLayers(rcContext& ctx, const NavMeshGeometry& geometry, const TriangleInput& tris,
                     const VoxelConfig& vc, const NavMeshBuildSettings& settings,
                     const Vector3& worldMin, const Vector3& worldMax, int tx, int ty,
                     dtTileCacheCompressor& compressor, std::vector<CompressedLayer>& out) {
    // With 48 cells of 0.2 a tile is 9.6 wide, and a border of 5 cells adds 1.0 on each side. From
    // an origin of 0, tile 1 is voxelised from 8.6 to 20.2, which is 58 cells and matches
    // gridSize.
    const float tileWorld = static_cast<float>(vc.tileSize) * vc.cs;
    const float border = static_cast<float>(vc.borderSize) * vc.cs;
    float bmin[3] = {worldMin.x + static_cast<float>(tx) * tileWorld - border, worldMin.y,
                     worldMin.z + static_cast<float>(ty) * tileWorld - border};
    float bmax[3] = {worldMin.x + static_cast<float>(tx + 1) * tileWorld + border, worldMax.y,
                     worldMin.z + static_cast<float>(ty + 1) * tileWorld + border};

    // Each exit below frees whatever is held at that point by hand, because Recast's objects are
    // raw pointers. The free functions accept null, so a failed allocation takes the same route.
    rcHeightfield* solid = rcAllocHeightfield();
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, vc.gridSize, vc.gridSize, bmin, bmax, vc.cs, vc.ch)) {
        rcFreeHeightField(solid);
        return false;
    }
    const auto& v = geometry.Vertices();
    const auto& idx = geometry.Indices();
    for (size_t t = 0; t < tris.codes.size(); ++t) {
        const float* tb = &tris.bounds[t * 4];
        // Bounds hold x in slots 0 and 2 and z in slots 1 and 3, while the tile box has z at index
        // 2. Triangles that merely touch the box are kept.
        if (tb[0] > bmax[0] || tb[2] < bmin[0] || tb[1] > bmax[2] || tb[3] < bmin[2]) continue;
        if (!rcRasterizeTriangle(&ctx, &v[idx[t * 3] * 3], &v[idx[t * 3 + 1] * 3],
                                 &v[idx[t * 3 + 2] * 3], tris.codes[t], *solid, vc.walkableClimb)) {
            rcFreeHeightField(solid);
            return false;
        }
    }
    // The order matters. The first filter makes low steps within climbing height walkable again;
    // the next two only take walkability away, so running it after them could bring back spans
    // they had cleared.
    rcFilterLowHangingWalkableObstacles(&ctx, vc.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, vc.walkableHeight, vc.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, vc.walkableHeight, *solid);

    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    const bool isCompact =
        chf && rcBuildCompactHeightfield(&ctx, vc.walkableHeight, vc.walkableClimb, *solid, *chf);
    // The compact field is a separate structure, so the solid one can go now whether or not the
    // step worked, which keeps peak memory down.
    rcFreeHeightField(solid);
    // Solid volumes have to be marked before the erosion in the next condition, or agents could
    // walk with their centre right at the volume's edge.
    if (isCompact) MarkVolumes(ctx, geometry, true, *chf);
    if (!isCompact || !rcErodeWalkableArea(&ctx, vc.walkableRadius, *chf)) {
        rcFreeCompactHeightfield(chf);
        return false;
    }
    // After erosion the outline is applied exactly as drawn, with no agent margin around it.
    MarkVolumes(ctx, geometry, false, *chf);

    rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
    // Passing the border size makes Recast cut the border off again, so neighbouring layers meet
    // at the tile edge instead of overlapping.
    const bool hasLayers =
        layers && rcBuildHeightfieldLayers(&ctx, *chf, vc.borderSize, vc.walkableHeight, *layers);
    rcFreeCompactHeightfield(chf);
    if (!hasLayers) {
        rcFreeHeightfieldLayerSet(layers);
        return false;
    }
    // Too many layers is not a failure: those beyond the limit are dropped with a warning and the
    // tile is built from the rest.
    if (layers->nlayers > settings.maxLayersPerTile) {
        Log::Warning("NavMesh: tile " + std::to_string(tx) + "," + std::to_string(ty) + " has " +
                     std::to_string(layers->nlayers) + " walkable layers, keeping " +
                     std::to_string(settings.maxLayersPerTile));
    }
    bool isOk = true;
    const int count = std::min(layers->nlayers, settings.maxLayersPerTile);
    for (int i = 0; i < count && isOk; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        // Value-initialised so that fields not set below are zero.
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // Span tops lie up to a cell above the surface; half a cell down centres
        // the error, so mesh heights sit within half a cell of the ground.
        header.bmin[1] -= vc.ch * 0.5f;
        header.bmax[1] -= vc.ch * 0.5f;
        // The header stores these as bytes. A layer is tileSize cells wide once the border is cut
        // off, and CheckSettings caps that at 240, so the casts lose nothing.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        CompressedLayer compressed;
        // On success the layer data belongs to out. Layers already in out stay there when a later
        // one fails, so the caller has to free them even when this function returns false.
        isOk =
            dtStatusSucceed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas,
                                                  layer.cons, &compressed.data, &compressed.size));
        if (isOk) out.push_back(compressed);
    }
    rcFreeHeightfieldLayerSet(layers);
    return isOk;
}

VoxelConfig MakeVoxelConfig(const NavMeshBuildSettings& settings) {
    VoxelConfig vc;
    vc.cs = settings.cellSize;
    vc.ch = settings.cellHeight;
    // Height and radius round up and climb rounds down, so the voxel agent is never more able than
    // the real one. The small offsets absorb float error: 1.8 / 0.2 may come out a hair above 9
    // and must still give 9, not 10.
    vc.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / vc.ch - 1e-4f));
    vc.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / vc.ch + 1e-4f));
    vc.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / vc.cs - 1e-4f));
    // Three cells beyond the eroded radius keep the filters' edge effects outside the tile. A
    // radius of 0.4 with 0.2 cells gives 2, a border of 5, and a 48 cell tile becomes a 58 cell
    // grid.
    vc.borderSize = vc.walkableRadius + 3;
    vc.tileSize = settings.tileSize;
    vc.gridSize = vc.tileSize + vc.borderSize * 2;
    vc.slopeCos = std::cos(glm::radians(settings.agentMaxSlope));
    return vc;
}

// Skips nothing by design: entries handed to the cache must have data set to null beforehand,
// which dtFree ignores.
void FreeLayers(std::vector<CompressedLayer>& layers) {
    for (CompressedLayer& layer : layers) dtFree(layer.data);
    layers.clear();
}

// Swaps the tile layers of the tiles x0..x1, z0..z1 for the new layers, which the
// cache then owns, and builds their mesh tiles. The caller checked that they fit.
bool SwapTileLayers(dtTileCache& cache, dtNavMesh& mesh, int x0, int z0, int x1, int z1,
                    std::vector<CompressedLayer>& layers) {
    // Matches the upper limit CheckSettings puts on layers per tile, so the arrays can hold
    // whatever one grid cell contains.
    constexpr int kMaxLayers = 255;
    for (int tz = z0; tz <= z1; ++tz) {
        for (int tx = x0; tx <= x1; ++tx) {
            // A tile may come back with fewer layers: its old mesh tiles all go.
            const dtMeshTile* meshTiles[kMaxLayers];
            const int meshCount = mesh.getTilesAt(tx, tz, meshTiles, kMaxLayers);
            for (int i = 0; i < meshCount; ++i)
                mesh.removeTile(mesh.getTileRef(meshTiles[i]), nullptr, nullptr);
            dtCompressedTileRef cached[kMaxLayers];
            const int cachedCount = cache.getTilesAt(tx, tz, cached, kMaxLayers);
            // The old layers go before the new ones are added, because both would claim the same
            // tile position and layer number, and the slots are needed again.
            for (int i = 0; i < cachedCount; ++i) cache.removeTile(cached[i], nullptr, nullptr);
        }
    }
    bool isOk = true;
    for (CompressedLayer& layer : layers) {
        // After the first refusal the rest are not offered any more. They keep their pointers, so
        // FreeLayers below releases exactly those the cache did not take.
        if (isOk && dtStatusSucceed(cache.addTile(layer.data, layer.size,
                                                  DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            layer.data = nullptr;
            continue;
        }
        isOk = false;
    }
    FreeLayers(layers);
    return isOk;
}

bool BuildMeshTiles(dtTileCache& cache, dtNavMesh& mesh, int x0, int z0, int x1, int z1) {
    bool isOk = true;
    for (int tz = z0; tz <= z1; ++tz) {
        for (int tx = x0; tx <= x1; ++tx) {
            // The build call stands left of && so that it runs even after an earlier tile failed;
            // one bad tile must not leave the others without mesh.
            isOk = dtStatusSucceed(cache.buildNavMeshTilesAt(tx, tz, &mesh)) && isOk;
        }
    }
    return isOk;
}

// Returns the reason for a refusal, or an empty string when the settings are accepted. Tests of
// the form !(x > 0) also turn away NaN.
std::string CheckSettings(const NavMeshBuildSettings& s) {
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) return "cell size and height must be > 0";
    if (!(s.agentHeight > 0.0f) || s.agentRadius < 0.0f || s.agentMaxClimb < 0.0f) {
        return "agent height must be > 0, radius and climb >= 0";
    }
    if (s.agentMaxSlope < 0.0f || s.agentMaxSlope > 90.0f) return "max slope must be 0..90";
    // Layer sizes are stored as bytes, hence a limit below 256. Build also checks the tile
    // together with its border, which depends on the agent radius and cell size.
    if (s.tileSize < 8 || s.tileSize > 240) return "tile size must be 8..240 cells";
    if (s.maxLayersPerTile < 1 || s.maxLayersPerTile > 255) return "layers per tile must be 1..255";
    // The tile cache packs the obstacle's index into 16 bits of its reference.
    if (s.maxObstacles < 1 || s.maxObstacles > 0xFFFF) return "max obstacles must be 1..65535";
    if (s.maxTileRebuildsPerUpdate < 1) return "tile rebuilds per update must be >= 1";
    if (!(s.queryHorizontalRange > 0.0f) || !(s.queryVerticalRange > 0.0f)) {
        return "query ranges must be > 0";
    }
    return {};
}

}  // namespace

// The cache keeps pointers to the compressor, allocator and mesh process, so these live in the
// same heap object and copying is forbidden. Moving the owning pointer leaves their addresses
// unchanged.
struct NavMesh::Detour {
    PassThroughCompressor compressor;
    dtTileCacheAlloc alloc;
    AreaFlagsProcess process;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtTileCache* cache = nullptr;
    // False while obstacle requests or tile rebuilds are outstanding. Submitting and withdrawing
    // clear it; Update sets it again once nothing is left.
    bool isUpToDate = true;

    Detour() = default;
    Detour(const Detour&) = delete;
    Detour& operator=(const Detour&) = delete;
    // The body runs before the members are destroyed, so the cache goes while the helpers it
    // points to still exist, and the query goes before the mesh it reads.
    ~Detour() {
        dtFreeNavMeshQuery(query);
        dtFreeTileCache(cache);
        dtFreeNavMesh(mesh);
    }
};

float NavPath::Length() const {
    float length = 0.0f;
    // Starting at 1 makes an empty path or a single corner measure 0.
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

bool NavMesh::IsBuilt() const {
    return _detour != nullptr;
}
// Null without a mesh. A successful Build replaces the object behind this pointer, so a holder
// must fetch it again when OnBuilt is raised; tile rebuilds keep it.
dtNavMesh* NavMesh::DetourMesh() const {
    return _detour ? _detour->mesh : nullptr;
}
dtNavMeshQuery* NavMesh::DetourQuery() const {
    return _detour ? _detour->query : nullptr;
}

bool NavMesh::Rebuild(const NavMeshGeometry& geometry) {
    // Build receives a reference to _settings here and assigns it to itself at the end, which is
    // harmless, but Build must not change _settings before it has finished reading settings.
    return Build(geometry, _settings);
}

// Works on a fresh Detour object and swaps it in after the last step that can fail, so a failed
// build leaves the old mesh, its settings and its obstacles as they were.
bool NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings) {
    if (const std::string problem = CheckSettings(settings); !problem.empty()) {
        Log::Error("NavMesh: build settings refused: " + problem + "; mesh kept as it was");
        return false;
    }
    Vector3 worldMin, worldMax;
    if (!geometry.BuildBounds(worldMin, worldMax)) {
        Log::Error("NavMesh: no walkable geometry to build from; mesh kept as it was");
        return false;
    }
    // Headroom so agents standing on the highest surface still fit in the field.
    worldMax.y += settings.agentHeight;
    worldMin.y -= settings.cellHeight;

    const VoxelConfig vc = MakeVoxelConfig(settings);
    if (vc.gridSize > 255) {
        Log::Error("NavMesh: tile size plus agent border exceeds 255 cells; mesh kept as it was");
        return false;
    }

    int gridWidth = 0, gridHeight = 0;
    rcCalcGridSize(Ptr(worldMin), Ptr(worldMax), vc.cs, &gridWidth, &gridHeight);
    // Rounds up so the last, partly filled tile is included: 100 cells with tiles of 48 give (100
    // + 47) / 48 = 3.
    const int tilesX = (gridWidth + vc.tileSize - 1) / vc.tileSize;
    const int tilesZ = (gridHeight + vc.tileSize - 1) / vc.tileSize;

    BuildContext ctx;
    auto detour = std::make_unique<Detour>();
    const TriangleInput tris = PrepareTriangles(geometry, vc.slopeCos);
    std::vector<CompressedLayer> layers;
    bool isOk = true;
    for (int ty = 0; ty < tilesZ && isOk; ++ty) {
        for (int tx = 0; tx < tilesX && isOk; ++tx) {
            isOk = BuildTileLayers(ctx, geometry, tris, vc, settings, worldMin, worldMax, tx, ty,
                                   detour->compressor, layers);
        }
    }
    // Room for every tile to gain a layer, so that tile rebuilds (land rising
    // where there was none) fit without a full build; less when refs run short.
    int capacity = static_cast<int>(layers.size()) + tilesX * tilesZ;
    if (kRefBits - NextPow2Bits(capacity) < kMinPolyBits)
        capacity = static_cast<int>(layers.size());
    // Tiles and polygons share 22 bits. With 300 as capacity, tiles take 9 bits (512) and polygons
    // get 13 (8192 per tile). With 3000 layers on 2000 tiles, 5000 would need 13 bits and leave 9,
    // so the spare room is given up and 3000 takes 12, leaving 10.
    const int tileBits = NextPow2Bits(std::max(1, capacity));
    const int polyBits = std::min(16, kRefBits - tileBits);
    if (isOk && polyBits < kMinPolyBits) {
        Log::Error("NavMesh: " + std::to_string(layers.size()) +
                   " tile layers are too many for 32-bit polygon refs; use larger tiles");
        isOk = false;
    }
    if (isOk && layers.empty()) {
        Log::Error("NavMesh: the geometry holds no walkable surface for the agent");
        isOk = false;
    }

    if (isOk) {
        dtTileCacheParams cacheParams{};
        dtVcopy(cacheParams.orig, Ptr(worldMin));
        cacheParams.cs = vc.cs;
        cacheParams.ch = vc.ch;
        cacheParams.width = vc.tileSize;
        cacheParams.height = vc.tileSize;
        cacheParams.walkableHeight = settings.agentHeight;
        cacheParams.walkableRadius = settings.agentRadius;
        cacheParams.walkableClimb = settings.agentMaxClimb;
        cacheParams.maxSimplificationError = settings.maxSimplificationError;
        // Cache and mesh get the same number of tile slots, since each cached layer yields at most
        // one mesh tile.
        cacheParams.maxTiles = 1 << tileBits;
        cacheParams.maxObstacles = settings.maxObstacles;
        detour->cache = dtAllocTileCache();
        isOk = detour->cache &&
               dtStatusSucceed(detour->cache->init(&cacheParams, &detour->alloc,
                                                   &detour->compressor, &detour->process));
    }
    if (isOk) {
        dtNavMeshParams meshParams{};
        // The mesh and the cache must share origin and tile size, or tile coordinates would mean
        // different places in each.
        dtVcopy(meshParams.orig, Ptr(worldMin));
        meshParams.tileWidth = static_cast<float>(vc.tileSize) * vc.cs;
        meshParams.tileHeight = meshParams.tileWidth;
        meshParams.maxTiles = 1 << tileBits;
        meshParams.maxPolys = 1 << polyBits;
        detour->mesh = dtAllocNavMesh();
        detour->query = dtAllocNavMeshQuery();
        isOk = detour->mesh && detour->query && dtStatusSucceed(detour->mesh->init(&meshParams)) &&
               dtStatusSucceed(detour->query->init(detour->mesh, kMaxQueryNodes));
    }
    // Hand every layer to the cache, which then owns it; free what it did not take.
    for (CompressedLayer& layer : layers) {
        // Once isOk is false nothing more is offered and the remaining layers fall through to
        // dtFree. This loop also cleans up after failures in the steps above, so it must run
        // before the early return.
        if (isOk && dtStatusSucceed(detour->cache->addTile(layer.data, layer.size,
                                                           DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            continue;
        }
        dtFree(layer.data);
        isOk = false;
    }
    for (int ty = 0; ty < tilesZ && isOk; ++ty) {
        for (int tx = 0; tx < tilesX && isOk; ++tx) {
            isOk = dtStatusSucceed(detour->cache->buildNavMeshTilesAt(tx, ty, detour->mesh));
        }
    }
    if (!isOk) {
        Log::Error("NavMesh: build failed; mesh kept as it was");
        return false;
    }

    _detour = std::move(detour);
    _settings = settings;
    _worldMin = worldMin;
    _worldMax = worldMax;
    _tilesX = tilesX;
    _tilesZ = tilesZ;
    _tileCapacity = 1 << tileBits;
    // The vector still has its entries at this point; only ownership of their data has moved, so
    // its size is the number of stored layers.
    _layerCount = static_cast<int>(layers.size());
    // Lets code that remembers the number notice that the mesh, and any polygon reference taken
    // from it, has been replaced.
    ++_generation;
    // The obstacles belonged to the old cache: cut them into the new mesh now.
    _pendingRemovals.clear();
    // References point into the cache that was just dropped. They are zeroed because
    // SubmitObstacle ignores an obstacle that still has one.
    for (Obstacle& obstacle : _obstacles) {
        obstacle.ref = 0;
        if (obstacle.isEnabled) SubmitObstacle(obstacle);
    }
    // Bounded: every pass rebuilds tiles or submits queued obstacles.
    for (int pass = 0; pass < 100000 && !IsUpToDate(); ++pass) Update(0.0f);
    // Raised after the obstacles are cut in, so listeners that query the mesh straight away see it
    // as it will be used.
    OnBuilt.Raise();
    return true;
}

float NavMesh::TileWorldSize() const {
    return static_cast<float>(_settings.tileSize) * _settings.cellSize;
}

// Finds the tiles a change inside the box can affect, clipped to the grid; false when there are
// none. The corners may come in either order.
bool NavMesh::FindTiles(const Vector3& min, const Vector3& max, TileRange& range) const {
    if (!_detour) return false;
    const VoxelConfig vc = MakeVoxelConfig(_settings);
    const float tile = TileWorldSize();
    // A tile voxelises its border too, and erosion reaches into it.
    const float border = static_cast<float>(vc.borderSize) * vc.cs;
    const Vector3 lo = glm::min(min, max), hi = glm::max(min, max);
    // Rounds down instead of towards zero. With tiles of 10, a box ending at -0.5 gets tile -1,
    // which makes the range empty; a plain cast would give tile 0.
    auto tileOf = [tile](float value, float origin) {
        return static_cast<int>(std::floor((value - origin) / tile));
    };
    // The border widens the search. With tiles of 10 and a border of 1, a change from x 10.5 to 12
    // lies in tile 1, but 10.5 - 1 falls in tile 0, whose border covers it, so both are rebuilt.
    range.x0 = std::max(0, tileOf(lo.x - border, _worldMin.x));
    range.z0 = std::max(0, tileOf(lo.z - border, _worldMin.z));
    range.x1 = std::min(_tilesX - 1, tileOf(hi.x + border, _worldMin.x));
    range.z1 = std::min(_tilesZ - 1, tileOf(hi.z + border, _worldMin.z));
    return range.x0 <= range.x1 && range.z0 <= range.z1;
}

// The ground box the tiles of the range voxelise, borders included, over the full height of the
// world. Geometry missing from this box would be missing from the rebuilt tiles.
void NavMesh::RangeBounds(const TileRange& range, Vector3& min, Vector3& max) const {
    const float tile = TileWorldSize();
    const float border =
        static_cast<float>(MakeVoxelConfig(_settings).borderSize) * _settings.cellSize;
    min = {_worldMin.x + static_cast<float>(range.x0) * tile - border, _worldMin.y,
           _worldMin.z + static_cast<float>(range.z0) * tile - border};
    max = {_worldMin.x + static_cast<float>(range.x1 + 1) * tile + border, _worldMax.y,
           _worldMin.z + static_cast<float>(range.z1 + 1) * tile + border};
}

// Looks at x and z only. The far edge is that of the last whole tile, which can lie beyond the
// geometry the mesh was built from.
bool NavMesh::Covers(const Vector3& min, const Vector3& max) const {
    if (!_detour) return false;
    const float tile = TileWorldSize();
    const Vector3 lo = glm::min(min, max), hi = glm::max(min, max);
    return lo.x >= _worldMin.x && lo.z >= _worldMin.z &&
           hi.x <= _worldMin.x + static_cast<float>(_tilesX) * tile &&
           hi.z <= _worldMin.z + static_cast<float>(_tilesZ) * tile;
}

// Tells a caller which region it must gather geometry for before calling RebuildTiles with the
// same box: it is larger than the box, because whole tiles and their borders are voxelised again.
bool NavMesh::RebuildRegion(const Vector3& min, const Vector3& max, Vector3& regionMin,
                            Vector3& regionMax) const {
    TileRange range;
    if (!FindTiles(min, max, range)) return false;
    RangeBounds(range, regionMin, regionMax);
    return true;
}

std::vector<uint32_t> NavMesh::TileRefsAt(const Vector3& point) const {
    std::vector<uint32_t> refs;
    if (!_detour) return refs;
    int tx = 0, tz = 0;
    _detour->mesh->calcTileLoc(Ptr(point), &tx, &tz);
    constexpr int kMaxLayers = 255;
    const dtMeshTile* tiles[kMaxLayers];
    const int count = _detour->mesh->getTilesAt(tx, tz, tiles, kMaxLayers);
    for (int i = 0; i < count; ++i) refs.push_back(_detour->mesh->getTileRef(tiles[i]));
    // Sorted so that two results can be compared directly. A replaced tile gets a new reference,
    // so a difference between two calls means the ground there was rebuilt.
    std::sort(refs.begin(), refs.end());
    return refs;
}

// Counts stored layers, including any whose mesh tile came out empty. Expects a mesh to exist.
int NavMesh::CachedLayerCount(const TileRange& range) const {
    int count = 0;
    for (int tz = range.z0; tz <= range.z1; ++tz) {
        for (int tx = range.x0; tx <= range.x1; ++tx) {
            dtCompressedTileRef refs[255];
            count += _detour->cache->getTilesAt(tx, tz, refs, 255);
        }
    }
    return count;
}

void NavMesh::SettleObstacles() {
    // Bounded: every pass rebuilds tiles or submits queued obstacles.
    for (int pass = 0; pass < 100000 && !IsUpToDate(); ++pass) Update(0.0f);
}

void NavMesh::RetouchObstacles(const Vector3& areaMin, const Vector3& areaMax) {
    dtTileCache& cache = *_detour->cache;
    for (int i = 0; i < cache.getObstacleCount(); ++i) {
        const dtTileCacheObstacle* obstacle = cache.getObstacle(i);
        // Obstacles still being added or removed are left to the cache's own request handling;
        // after SettleObstacles there should normally be none.
        if (obstacle->state != DT_OBSTACLE_PROCESSED) continue;
        float bmin[3], bmax[3];
        cache.getObstacleBounds(obstacle, bmin, bmax);
        // A plain overlap test on the ground plane: an obstacle outside the rebuilt area touches
        // no replaced tile, so its list is still right.
        if (bmax[0] < areaMin.x || bmin[0] > areaMax.x || bmax[2] < areaMin.z ||
            bmin[2] > areaMax.z) {
            continue;
        }
        // The cache cuts an obstacle into the tiles it listed when the obstacle
        // was added, and offers no call to list them again after tiles were
        // replaced: the list is filled here as the cache itself fills it.
        auto* editable = const_cast<dtTileCacheObstacle*>(obstacle);
        int count = 0;
        cache.queryTiles(bmin, bmax, editable->touched, &count, DT_MAX_TOUCHED_TILES);
        editable->ntouched = static_cast<unsigned char>(count);
    }
}

// Returns the number of tiles rebuilt, 0 when the box misses the grid and -1 on failure. New
// layers are made completely before an old one is touched, so failures up to the swap leave the
// mesh unchanged; after it there is no way back.
int NavMesh::RebuildTiles(const NavMeshGeometry& geometry, const Vector3& min, const Vector3& max) {
    if (!_detour) {
        Log::Error("NavMesh: no mesh to rebuild tiles of; build the whole mesh first");
        return -1;
    }
    TileRange range;
    if (!FindTiles(min, max, range)) return 0;
    // Only the height range of these copies is widened. The x and z origin must stay that of the
    // full build, because tile coordinates are counted from it.
    Vector3 worldMin = _worldMin, worldMax = _worldMax;
    Vector3 geometryMin, geometryMax;
    if (geometry.Bounds(geometryMin, geometryMax)) {
        // Land may rise above (or sink below) what the full build saw.
        worldMin.y = std::min(worldMin.y, geometryMin.y - _settings.cellHeight);
        worldMax.y = std::max(worldMax.y, geometryMax.y + _settings.agentHeight);
    }
    const VoxelConfig vc = MakeVoxelConfig(_settings);
    BuildContext ctx;
    const TriangleInput tris = PrepareTriangles(geometry, vc.slopeCos);
    std::vector<CompressedLayer> layers;
    bool isOk = true;
    for (int tz = range.z0; tz <= range.z1 && isOk; ++tz) {
        for (int tx = range.x0; tx <= range.x1 && isOk; ++tx) {
            isOk = BuildTileLayers(ctx, geometry, tris, vc, _settings, worldMin, worldMax, tx, tz,
                                   _detour->compressor, layers);
        }
    }
    // Layers after the swap: with 40 stored, 4 of them in the range and 6 new ones, 42 are needed.
    // The check comes before anything is removed, as SwapTileLayers relies on it.
    const int layerCount = _layerCount - CachedLayerCount(range) + static_cast<int>(layers.size());
    if (isOk && layerCount > _tileCapacity) {
        Log::Error("NavMesh: the rebuilt tiles need " + std::to_string(layerCount) +
                   " tile layers, the mesh has room for " + std::to_string(_tileCapacity) +
                   "; build the whole mesh");
        isOk = false;
    }
    if (!isOk) {
        FreeLayers(layers);
        Log::Error("NavMesh: tile rebuild failed; mesh kept as it was");
        return -1;
    }
    // Obstacle work queued for the old tiles would refer to tiles that are gone.
    SettleObstacles();
    const bool isSwapped = SwapTileLayers(*_detour->cache, *_detour->mesh, range.x0, range.z0,
                                          range.x1, range.z1, layers);
    _layerCount = layerCount;
    Vector3 areaMin, areaMax;
    RangeBounds(range, areaMin, areaMax);
    // Has to sit between the swap and the meshing: the new tiles must exist to be listed, and the
    // cache consults the lists while it builds mesh tiles. Otherwise obstacles would vanish from
    // the rebuilt ground.
    RetouchObstacles(areaMin, areaMax);
    const bool isMeshed =
        BuildMeshTiles(*_detour->cache, *_detour->mesh, range.x0, range.z0, range.x1, range.z1);
    // Raised even when something failed, since the old tiles are gone by now and polygon
    // references held by listeners are stale either way.
    OnTilesRebuilt.Raise();
    if (!isSwapped || !isMeshed) {
        Log::Error("NavMesh: some rebuilt tiles could not be stored; build the whole mesh");
        return -1;
    }
    return range.Count();
}

// Common entry of the path, ray and sample queries. On failure ref is 0 and nearest is left
// untouched.
bool NavMesh::FindNearest(const Vector3& point, const Vector3& halfExtents, uint16_t areaMask,
                          uint32_t& ref, Vector3& nearest) const {
    ref = 0;
    if (!_detour) return false;
    const dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef polyRef = 0;
    float found[3];
    // Detour reports success even when no polygon lies in the search box and leaves the reference
    // at 0, so both have to be checked before found is read.
    if (dtStatusFailed(_detour->query->findNearestPoly(Ptr(point), Ptr(halfExtents), &filter,
                                                       &polyRef, found)) ||
        polyRef == 0) {
        return false;
    }
    ref = polyRef;
    nearest = ToVector(found);
    return true;
}

// Snaps both ends to the mesh, finds the corridor of polygons between them and pulls a string
// through it to get the corners. Any failure returns a path without corners.
NavPath NavMesh::FindPath(const Vector3& from, const Vector3& to, uint16_t areaMask) const {
    NavPath path;
    const Vector3 range{_settings.queryHorizontalRange, _settings.queryVerticalRange,
                        _settings.queryHorizontalRange};
    uint32_t startRef = 0, endRef = 0;
    Vector3 start, end;
    if (!FindNearest(from, range, areaMask, startRef, start) ||
        !FindNearest(to, range, areaMask, endRef, end)) {
        return path;
    }
    const dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    const dtStatus status = _detour->query->findPath(startRef, endRef, Ptr(start), Ptr(end),
                                                     &filter, polys, &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return path;
    // The second test also catches a corridor cut off because the polygon array was full.
    const bool isPartial =
        dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
    if (isPartial) {
        float closest[3];
        // The string must end inside the last polygon reached, so an unreachable goal is replaced
        // by the closest point to it on that polygon.
        if (dtStatusSucceed(_detour->query->closestPointOnPoly(polys[polyCount - 1], Ptr(end),
                                                               closest, nullptr))) {
            end = ToVector(closest);
        }
    }
    float corners[kMaxPathCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(_detour->query->findStraightPath(Ptr(start), Ptr(end), polys, polyCount,
                                                        corners, nullptr, nullptr, &cornerCount,
                                                        kMaxPathCorners))) {
        return path;
    }
    path.corners.reserve(static_cast<size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(ToVector(&corners[i * 3]));
    path.status = isPartial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return path;
}

bool NavMesh::SamplePosition(const Vector3& point, float maxDistance, Vector3& hit,
                             uint16_t areaMask) const {
    // Written as a negation so that NaN is refused together with zero and negative distances.
    if (!(maxDistance > 0.0f)) return false;
    uint32_t ref = 0;
    Vector3 nearest;
    if (!FindNearest(point, Vector3(maxDistance), areaMask, ref, nearest)) return false;
    // The search used a box, whose corners lie farther away than maxDistance. With a limit of 1, a
    // point offset by 0.8 in both x and z is inside the box but 1.13 away, and is refused here.
    if (glm::distance(nearest, point) > maxDistance) return false;
    hit = nearest;
    return true;
}

bool NavMesh::IsOnMesh(const Vector3& point, float tolerance) const {
    Vector3 hit;
    return SamplePosition(point, tolerance, hit, kNavAllAreas);
}

bool NavMesh::RandomPoint(const NavRandom& random, Vector3& result, uint16_t areaMask) const {
    if (!random) {
        Log::Error("NavMesh: RandomPoint needs a random source");
        return false;
    }
    if (!_detour) return false;
    // Polygons are picked by area, so points spread evenly however the tiles are
    // filled. Two passes: total area, then the polygon the draw falls in.
    const dtNavMesh& nav = *_detour->mesh;
    // Visits ground polygons that match the mask, together with their size, until the visitor
    // returns true. Both passes use it, so they see the same polygons in the same order, which the
    // pick depends on.
    auto forEachPoly = [&](auto&& visit) {
        for (int i = 0; i < nav.getMaxTiles(); ++i) {
            const dtMeshTile* tile = nav.getTile(i);
            if (!tile || !tile->header) continue;
            for (int j = 0; j < tile->header->polyCount; ++j) {
                const dtPoly* poly = &tile->polys[j];
                if (poly->getType() != DT_POLYTYPE_GROUND) continue;
                // Detour's filter test is not exported; it is this flag check.
                if ((poly->flags & areaMask) == 0) continue;
                float area = 0.0f;
                for (int k = 2; k < poly->vertCount; ++k) {
                    // Adds up a fan of triangles from the first vertex. The function returns twice
                    // the signed area; the factor is the same for each polygon and so does not
                    // shift the odds, and fabs below removes the sign.
                    area += dtTriArea2D(&tile->verts[poly->verts[0] * 3],
                                        &tile->verts[poly->verts[k - 1] * 3],
                                        &tile->verts[poly->verts[k] * 3]);
                }
                if (visit(tile, poly, std::fabs(area))) return;
            }
        }
    };
    float total = 0.0f;
    forEachPoly([&](const dtMeshTile*, const dtPoly*, float area) {
        total += area;
        return false;
    });
    // No polygon matched the mask, so there is nothing to pick; past this point at least one was
    // visited and the picked pointers get set.
    if (!(total > 0.0f)) return false;
    // From here until it is reset, t_random points at the caller's object.
    t_random = &random;
    const float target = DrawRandom() * total;
    const dtMeshTile* pickedTile = nullptr;
    const dtPoly* pickedPoly = nullptr;
    float sum = 0.0f;
    forEachPoly([&](const dtMeshTile* tile, const dtPoly* poly, float area) {
        // Noted before the test, so if rounding keeps the sum from ever passing the target, the
        // last polygon is used instead of none.
        pickedTile = tile;
        pickedPoly = poly;
        sum += area;
        // Sizes 2, 3 and 5 add up to 10. A draw of 0.45 gives a target of 4.5; the sums run 2, 5,
        // so the second polygon is chosen, as it is for draws from 0.2 up to 0.5.
        return sum > target;
    });
    float verts[3 * DT_VERTS_PER_POLYGON];
    float triAreas[DT_VERTS_PER_POLYGON];
    for (int k = 0; k < pickedPoly->vertCount; ++k) {
        dtVcopy(&verts[k * 3], &pickedTile->verts[pickedPoly->verts[k] * 3]);
    }
    const float s = DrawRandom();
    const float t = DrawRandom();
    t_random = nullptr;
    float point[3];
    dtRandomPointInConvexPoly(verts, pickedPoly->vertCount, triAreas, s, t, point);
    result = ToVector(point);
    return true;
}

bool NavMesh::RandomPointInCircle(const Vector3& center, float radius, const NavRandom& random,
                                  Vector3& result, uint16_t areaMask) const {
    if (!random) {
        Log::Error("NavMesh: RandomPointInCircle needs a random source");
        return false;
    }
    if (!_detour || radius < 0.0f) return false;
    const dtQueryFilter filter = MakeFilter(areaMask);
    // Narrow sideways and tall, so the search sees little beyond the mesh straight above or below
    // the candidate.
    const float extents[3] = {_settings.cellSize, _settings.queryVerticalRange, _settings.cellSize};
    // Even spread over the mesh inside the circle: draw a point of the disc and
    // keep it when mesh lies right under or over it.
    for (int i = 0; i < kRandomCircleTries; ++i) {
        const float angle = random() * glm::two_pi<float>();
        // The root evens out the spread: the inner half of the radius holds a quarter of the disc,
        // and a draw of 0.25 gives just half the radius. The clamp keeps a stray draw from leaving
        // the circle or producing NaN.
        const float distance = radius * std::sqrt(std::clamp(random(), 0.0f, 1.0f));
        const float candidate[3] = {center.x + distance * std::cos(angle), center.y,
                                    center.z + distance * std::sin(angle)};
        dtPolyRef ref = 0;
        float found[3];
        bool isOver = false;
        if (dtStatusSucceed(_detour->query->findNearestPoly(candidate, extents, &filter, &ref,
                                                            found, &isOver)) &&
            ref != 0 && isOver) {
            result = ToVector(found);
            return true;
        }
    }
    return false;
}

NavRaycastHit NavMesh::Raycast(const Vector3& from, const Vector3& to, uint16_t areaMask) const {
    NavRaycastHit hit;
    // Starts out as blocked at the origin, so a caller whose start is off the mesh is told the way
    // is not clear.
    hit.isHit = true;
    hit.position = from;
    const Vector3 range{_settings.queryHorizontalRange, _settings.queryVerticalRange,
                        _settings.queryHorizontalRange};
    uint32_t startRef = 0;
    Vector3 start;
    if (!FindNearest(from, range, areaMask, startRef, start)) return hit;
    const dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef polys[kMaxPathPolys];
    dtRaycastHit ray{};
    ray.path = polys;
    ray.maxPath = kMaxPathPolys;
    if (dtStatusFailed(
            _detour->query->raycast(startRef, Ptr(start), Ptr(to), &filter, 0, &ray, 0))) {
        hit.position = start;
        return hit;
    }
    // Detour sets t to FLT_MAX when the end was reached without meeting a wall.
    hit.isHit = ray.t != FLT_MAX;
    // t is a fraction of the way from the snapped start, not from the original point: from x = 0
    // to x = 10 a t of 0.4 stops at 4.
    Vector3 stop = hit.isHit ? start + (to - start) * ray.t : to;
    // The ray runs on the ground plane; put the stop on the surface it reached.
    if (ray.pathCount > 0) {
        float height = stop.y;
        // If the height cannot be read, the height interpolated along the ray is kept.
        if (dtStatusSucceed(
                _detour->query->getPolyHeight(polys[ray.pathCount - 1], Ptr(stop), &height))) {
            stop.y = height;
        }
    }
    hit.position = stop;
    hit.normal = hit.isHit ? ToVector(ray.hitNormal) : Vector3(0.0f);
    hit.distance = glm::distance(start, stop);
    return hit;
}

NavObstacleId NavMesh::AddCylinderObstacle(const Vector3& baseCenter, float radius, float height) {
    if (!(radius > 0.0f) || !(height > 0.0f)) {
        Log::Error("NavMesh: cylinder obstacle needs radius and height > 0; not added");
        return 0;
    }
    Obstacle obstacle;
    obstacle.shape = ObstacleShape::Cylinder;
    obstacle.a = baseCenter;
    // For a cylinder b carries radius and height; for a box it is the maximum corner and for an
    // oriented box the half extents. SubmitObstacle reads a and b according to shape.
    obstacle.b = {radius, height, 0.0f};
    return AddObstacle(obstacle);
}

NavObstacleId NavMesh::AddBoxObstacle(const Vector3& min, const Vector3& max) {
    // Negated comparisons refuse flat boxes, swapped corners and NaN alike.
    if (!(max.x > min.x) || !(max.y > min.y) || !(max.z > min.z)) {
        Log::Error("NavMesh: box obstacle needs max > min on every axis; not added");
        return 0;
    }
    Obstacle obstacle;
    obstacle.shape = ObstacleShape::Box;
    obstacle.a = min;
    obstacle.b = max;
    return AddObstacle(obstacle);
}

NavObstacleId NavMesh::AddOrientedBoxObstacle(const Vector3& center, const Vector3& halfExtents,
                                              float yawDegrees) {
    if (!(halfExtents.x > 0.0f) || !(halfExtents.y > 0.0f) || !(halfExtents.z > 0.0f)) {
        Log::Error("NavMesh: oriented box obstacle needs half extents > 0; not added");
        return 0;
    }
    Obstacle obstacle;
    obstacle.shape = ObstacleShape::OrientedBox;
    obstacle.a = center;
    obstacle.b = halfExtents;
    obstacle.yawRadians = glm::radians(yawDegrees);
    return AddObstacle(obstacle);
}

int NavMesh::EnabledObstacleCount() const {
    return static_cast<int>(std::count_if(_obstacles.begin(), _obstacles.end(),
                                          [](const Obstacle& o) { return o.isEnabled; }));
}

NavObstacleId NavMesh::AddObstacle(const Obstacle& shape) {
    // Only enabled obstacles count, because disabled ones hold no slot in the cache.
    if (EnabledObstacleCount() >= _settings.maxObstacles) {
        Log::Error("NavMesh: obstacle limit of " + std::to_string(_settings.maxObstacles) +
                   " reached; not added");
        return 0;
    }
    // Growing the list can move it in memory, so pointers from FindObstacle must not be kept
    // across an add or a remove.
    _obstacles.push_back(shape);
    Obstacle& obstacle = _obstacles.back();
    obstacle.id = _nextObstacleId++;
    // Without a mesh the obstacle is just recorded, and Build submits it later.
    if (_detour) SubmitObstacle(obstacle);
    return obstacle.id;
}

NavMesh::Obstacle* NavMesh::FindObstacle(NavObstacleId id) {
    auto it = std::find_if(_obstacles.begin(), _obstacles.end(),
                           [id](const Obstacle& o) { return o.id == id; });
    return it == _obstacles.end() ? nullptr : &*it;
}

const NavMesh::Obstacle* NavMesh::FindObstacle(NavObstacleId id) const {
    // Shares the search with the other overload; the cast is harmless because the search changes
    // nothing.
    return const_cast<NavMesh*>(this)->FindObstacle(id);
}

void NavMesh::SubmitObstacle(Obstacle& obstacle) {
    // A non-zero ref means the cache already has the obstacle, so calling this twice does not cut
    // it twice.
    if (!_detour || obstacle.ref != 0) return;
    // Grown by the agent radius as the static edges are, and sunk a little so
    // an obstacle standing on the ground surely covers it.
    const float r = _settings.agentRadius;
    const float sink = _settings.cellHeight * 2.0f;
    dtObstacleRef ref = 0;
    dtStatus status = DT_FAILURE;
    dtTileCache& cache = *_detour->cache;
    switch (obstacle.shape) {
        case ObstacleShape::Cylinder: {
            const Vector3 base{obstacle.a.x, obstacle.a.y - sink, obstacle.a.z};
            // The height grows by as much as the base sinks, so the top stays where it was.
            status = cache.addObstacle(Ptr(base), obstacle.b.x + r, obstacle.b.y + sink, &ref);
            break;
        }
        case ObstacleShape::Box: {
            const Vector3 min{obstacle.a.x - r, obstacle.a.y - sink, obstacle.a.z - r};
            const Vector3 max{obstacle.b.x + r, obstacle.b.y, obstacle.b.z + r};
            status = cache.addBoxObstacle(Ptr(min), Ptr(max), &ref);
            break;
        }
        case ObstacleShape::OrientedBox: {
            // Lowering the centre by half the sink and growing the half height by the same keeps
            // the top in place. With cells 0.2 high the sink is 0.4: a box at 1 with half height 1
            // becomes 0.8 and 1.2, reaching from -0.4 to 2.
            const Vector3 center{obstacle.a.x, obstacle.a.y - sink * 0.5f, obstacle.a.z};
            const Vector3 half{obstacle.b.x + r, obstacle.b.y + sink * 0.5f, obstacle.b.z + r};
            // Detour's yaw turns +z toward +x for positive angles, as the engine does.
            status = cache.addBoxObstacle(Ptr(center), Ptr(half), obstacle.yawRadians, &ref);
            break;
        }
    }
    // A full request queue or a slot still being freed: try again next Update.
    if (dtStatusSucceed(status)) obstacle.ref = ref;
    // Cleared on failure too, because otherwise Update would return early and the retry would
    // never happen.
    _detour->isUpToDate = false;
}

void NavMesh::WithdrawObstacle(Obstacle& obstacle) {
    if (!_detour || obstacle.ref == 0) return;
    // If the request cannot be queued, the reference is parked in _pendingRemovals. The obstacle
    // itself can then be forgotten or submitted again at once without losing track of the old cut.
    if (dtStatusFailed(_detour->cache->removeObstacle(obstacle.ref))) {
        _pendingRemovals.push_back(obstacle.ref);
    }
    obstacle.ref = 0;
    _detour->isUpToDate = false;
}

bool NavMesh::RemoveObstacle(NavObstacleId id) {
    Obstacle* obstacle = FindObstacle(id);
    if (!obstacle) {
        Log::Error("NavMesh: no obstacle " + std::to_string(id) + " to remove");
        return false;
    }
    // Must come before the erase, which destroys the record that holds the cache reference.
    WithdrawObstacle(*obstacle);
    _obstacles.erase(_obstacles.begin() + (obstacle - _obstacles.data()));
    return true;
}

bool NavMesh::SetObstacleEnabled(NavObstacleId id, bool isEnabled) {
    Obstacle* obstacle = FindObstacle(id);
    if (!obstacle) {
        Log::Error("NavMesh: no obstacle " + std::to_string(id) + " to switch");
        return false;
    }
    // Asking for the current state succeeds without touching the cache, so repeated calls cost no
    // tile rebuilds.
    if (obstacle->isEnabled == isEnabled) return true;
    // This obstacle is still disabled here, so the count covers just the others.
    if (isEnabled && EnabledObstacleCount() >= _settings.maxObstacles) {
        Log::Error("NavMesh: obstacle limit of " + std::to_string(_settings.maxObstacles) +
                   " reached; obstacle " + std::to_string(id) + " stays disabled");
        return false;
    }
    obstacle->isEnabled = isEnabled;
    if (isEnabled) {
        SubmitObstacle(*obstacle);
    } else {
        WithdrawObstacle(*obstacle);
    }
    return true;
}

bool NavMesh::IsObstacleEnabled(NavObstacleId id) const {
    const Obstacle* obstacle = FindObstacle(id);
    return obstacle && obstacle->isEnabled;
}

void NavMesh::FlushPendingObstacles() {
    std::vector<uint32_t> removals;
    // The list is emptied first so that references refused again can be pushed back while the old
    // ones are walked.
    removals.swap(_pendingRemovals);
    for (uint32_t ref : removals) {
        if (dtStatusFailed(_detour->cache->removeObstacle(ref))) _pendingRemovals.push_back(ref);
    }
    // Additions follow the removals, so when the request queue is short of room the removals get
    // the places first.
    for (Obstacle& obstacle : _obstacles) {
        if (obstacle.isEnabled && obstacle.ref == 0) SubmitObstacle(obstacle);
    }
}

void NavMesh::Update(float deltaTime) {
    // The usual case: with nothing outstanding an update costs two tests.
    if (!_detour || _detour->isUpToDate) return;
    FlushPendingObstacles();
    bool isUpToDate = false;
    // Each cache update rebuilds at most one tile, so this limit spreads the cost of a large
    // obstacle over several frames. CheckSettings guarantees at least one pass, which the waiting
    // loops need to make progress.
    for (int i = 0; i < _settings.maxTileRebuildsPerUpdate && !isUpToDate; ++i) {
        if (dtStatusFailed(_detour->cache->update(deltaTime, _detour->mesh, &isUpToDate))) {
            Log::Error("NavMesh: a tile could not be rebuilt after an obstacle change");
        }
    }
    // The cache knows nothing of requests it refused, so it may report being done while some still
    // wait here. Both must be clear before updates are skipped.
    const bool isAllSubmitted =
        _pendingRemovals.empty() &&
        std::none_of(_obstacles.begin(), _obstacles.end(),
                     [](const Obstacle& o) { return o.isEnabled && o.ref == 0; });
    _detour->isUpToDate = isUpToDate && isAllSubmitted;
}

bool NavMesh::IsUpToDate() const {
    // Without a mesh there is nothing to wait for, which also lets the settling loops end at once.
    return !_detour || _detour->isUpToDate;
}

}  // namespace engine
