/*
 * Turns voxelised tile layers into a Detour mesh that can be searched and carved. Init sizes the
 * mesh and its tile cache, then AddTiles fills both: the layers go into the cache, are built into
 * mesh data on several threads, and are added to the mesh one by one. Carve and Uncarve queue
 * requests in the cache, and Flush works them into the mesh. FindNearest remembers its last
 * answer, which has to be dropped whenever carving may change the tiles.
 */
#include "platform/navigation/NavTileMesh.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>

#include <cmath>
#include <cstring>

#include "platform/core/Debug.h"
#include "platform/navigation/NavParallel.h"

namespace {

constexpr int kPolyRefBits = 22;   // tile and polygon indices share these bits of a 32-bit reference
constexpr int kMaxObstacles = 2048;
constexpr int kQueryNodes = 2048;
// Bounds the loop in Flush, where one step rebuilds at most one tile.
constexpr int kMaxFlushSteps = 1 << 16;
constexpr unsigned short kWalkableFlag = 1;
constexpr int kMaxLayersAtOnePlace = 32;  // as many as a tile of the tile set holds

// The fewest bits whose power of two reaches n: 5 gives 3, as 4 < 5 <= 8, while 0 and 1 both give
// 0.
int Log2Ceil(size_t n) {
  int bits = 0;
  while ((size_t{1} << bits) < n) ++bits;
  return bits;
}

}  // namespace

// The cache calls this for the tiles it rebuilds and CreateMeshTileData calls it for the first
// build, so carved and fresh tiles get their flags by the same rule.
void NavTileMesh::WalkableFlags::process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                                         unsigned short* polyFlags) {
  // The default query filter passes only polygons with a flag set.
  for (int i = 0; i < params->polyCount; ++i)
    polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kWalkableFlag : 0;
}

std::unique_ptr<NavTileMesh> NavTileMesh::Create(const std::string& surfaceName, NavTileSet tiles) {
  std::unique_ptr<NavTileMesh> mesh(new NavTileMesh());
  // Init reads the settings and layers from _tiles, so the move has to come first.
  mesh->_tiles = std::move(tiles);
  if (!mesh->Init(surfaceName)) return nullptr;
  return mesh;
}

NavTileMesh::~NavTileMesh() {
  // The query and the cache point into the mesh.
  _query.reset();
  _cache.reset();
  _mesh.reset();
}

bool NavTileMesh::Init(const std::string& surfaceName) {
  const NavBuildSettings& s = _tiles.settings;
  // An empty tile set still gets room for one tile, so ground without any boxes ends in a valid,
  // empty mesh.
  const size_t layers = std::max<size_t>(1, _tiles.LayerCount());
  // Tile bits and polygon bits trade against each other: 300 layers need 9 bits, which allows 512
  // tiles and leaves 13 bits, or 8192 polygons per tile. At the limit of 14 bits a tile can still
  // hold 256 polygons.
  const int tileBits = Log2Ceil(layers);
  if (tileBits > 14) {
    Debug::LogError("NavMeshSurface '" + surfaceName + "': " + std::to_string(layers) +
                    " mesh tiles are more than one navigation mesh holds; the navigation mesh is not built");
    return false;
  }
  dtNavMeshParams meshParams{};
  dtVcopy(meshParams.orig, &_tiles.grid.origin.x);
  meshParams.tileWidth = meshParams.tileHeight = s.TileWorldSize();
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << (kPolyRefBits - tileBits);
  dtTileCacheParams cacheParams{};
  dtVcopy(cacheParams.orig, &_tiles.grid.origin.x);
  cacheParams.cs = s.cellSize;
  cacheParams.ch = s.cellHeight;
  cacheParams.width = cacheParams.height = s.tileCells;
  cacheParams.walkableHeight = s.agentHeight;
  cacheParams.walkableRadius = s.agentRadius;
  cacheParams.walkableClimb = s.agentClimb;
  cacheParams.maxSimplificationError = 1.3f;
  cacheParams.maxTiles = static_cast<int>(layers);
  cacheParams.maxObstacles = kMaxObstacles;
  _mesh.reset(dtAllocNavMesh());
  _cache.reset(dtAllocTileCache());
  _query.reset(dtAllocNavMeshQuery());
  // The allocations are tested before any init dereferences them, and the mesh is set up before
  // the query that is bound to it. The cache keeps pointers to the _alloc, _compressor and _flags
  // members, so these must outlive it.
  if (!_mesh || !_cache || !_query || dtStatusFailed(_mesh->init(&meshParams)) ||
      dtStatusFailed(_cache->init(&cacheParams, &_alloc, &_compressor, &_flags)) ||
      dtStatusFailed(_query->init(_mesh.get(), kQueryNodes))) {
    Debug::LogError("NavMeshSurface '" + surfaceName + "': the navigation mesh could not be set up (out of memory)");
    return false;
  }
  if (!AddTiles()) {
    Debug::LogError("NavMeshSurface '" + surfaceName + "': the mesh tiles could not be built (out of memory, or too detailed for one tile)");
    return false;
  }
  return true;
}

bool NavTileMesh::AddTiles() {
  for (const NavTile& tile : _tiles.tiles) {
    for (const std::vector<unsigned char>& layer : tile.layers) {
      // The cache frees what it is given, so it gets its own copy.
      auto* data = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
      if (!data) return false;
      std::memcpy(data, layer.data(), layer.size());
      if (dtStatusFailed(_cache->addTile(data, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
        // The cache takes ownership only when it accepts the tile, so a refused copy is freed
        // here.
        dtFree(data);
        return false;
      }
    }
  }
  // The mesh tiles are built side by side, then added in the order the cache would add them.
  std::vector<dtCompressedTileRef> refs;
  for (const NavTile& tile : _tiles.tiles) {
    dtCompressedTileRef at[kMaxLayersAtOnePlace];
    const int found = _cache->getTilesAt(tile.x, tile.z, at, kMaxLayersAtOnePlace);
    refs.insert(refs.end(), at, at + found);
  }
  std::vector<MeshTileData> built(refs.size());
  // Each call writes only its own slot of built, which was sized beforehand so that no element
  // moves. The cache is just read meanwhile.
  if (!NavParallelFor(refs.size(), [&](size_t i) { return BuildMeshTile(*_cache->getTileByRef(refs[i]), built[i]); }))
    return false;
  for (MeshTileData& tile : built) {
    if (!tile.data) continue;
    // On failure the data still belongs to the MeshTileData, whose destructor frees it together
    // with the tiles not yet added.
    if (dtStatusFailed(_mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) return false;
    tile.data = nullptr;  // the mesh owns it now
  }
  return true;
}

NavTileMesh::MeshTileData::~MeshTileData() { dtFree(data); }

// What the cache does for one layer (regions, contours, polygons, mesh tile data), without
// touching the mesh, so that layers can be built at once. A layer without polygons leaves no data.
bool NavTileMesh::BuildMeshTile(const dtCompressedTile& tile, MeshTileData& out) {
  // Local to the call, so that layers built at the same time do not share an allocator or
  // compressor.
  dtTileCacheAlloc alloc;
  NavCopyCompressor compressor;
  const dtTileCacheParams& p = *_cache->getParams();
  // Whole cells, rounded down: a climb of 0.45 with cells 0.1 high gives 4.
  const int climb = static_cast<int>(p.walkableClimb / p.ch);
  dtTileCacheLayer* layer = nullptr;
  std::unique_ptr<dtTileCacheContourSet, void (*)(dtTileCacheContourSet*)> contours(
      nullptr, [](dtTileCacheContourSet* c) { dtTileCacheAlloc a; dtFreeTileCacheContourSet(&a, c); });
  std::unique_ptr<dtTileCachePolyMesh, void (*)(dtTileCachePolyMesh*)> polys(
      nullptr, [](dtTileCachePolyMesh* m) { dtTileCacheAlloc a; dtFreeTileCachePolyMesh(&a, m); });
  // The steps build on one another. Running them in a lambda lets a failure leave early and still
  // reach the release of layer below, which is a raw pointer.
  const auto built = [&] {
    if (dtStatusFailed(dtDecompressTileCacheLayer(&alloc, &compressor, tile.data, tile.dataSize, &layer))) return false;
    if (dtStatusFailed(dtBuildTileCacheRegions(&alloc, *layer, climb))) return false;
    contours.reset(dtAllocTileCacheContourSet(&alloc));
    if (!contours || dtStatusFailed(dtBuildTileCacheContours(&alloc, *layer, climb, p.maxSimplificationError, *contours)))
      return false;
    polys.reset(dtAllocTileCachePolyMesh(&alloc));
    return polys && dtStatusSucceed(dtBuildTileCachePolyMesh(&alloc, *contours, *polys));
  }();
  // dtCreateNavMeshData refuses a tile without polygons, so an empty layer counts as built without
  // calling it, and AddTiles skips its null data.
  const bool ok = built && (polys->npolys == 0 || CreateMeshTileData(*tile.header, *polys, out));
  dtFreeTileCacheLayer(&alloc, layer);
  return ok;
}

bool NavTileMesh::CreateMeshTileData(const dtTileCacheLayerHeader& header, dtTileCachePolyMesh& polys, MeshTileData& out) {
  const dtTileCacheParams& p = *_cache->getParams();
  dtNavMeshCreateParams params{};
  params.verts = polys.verts;
  params.vertCount = polys.nverts;
  params.polys = polys.polys;
  params.polyAreas = polys.areas;
  params.polyFlags = polys.flags;
  params.polyCount = polys.npolys;
  params.nvp = DT_VERTS_PER_POLYGON;
  params.walkableHeight = p.walkableHeight;
  params.walkableRadius = p.walkableRadius;
  params.walkableClimb = p.walkableClimb;
  // Detour's tile y is the grid's z.
  params.tileX = header.tx;
  params.tileY = header.ty;
  params.tileLayer = header.tlayer;
  params.cs = p.cs;
  params.ch = p.ch;
  params.buildBvTree = false;
  dtVcopy(params.bmin, header.bmin);
  dtVcopy(params.bmax, header.bmax);
  // Writes into polys.flags, which params already points to; it must come before the next call,
  // which copies the flags into the tile data.
  WalkableFlags().process(&params, polys.areas, polys.flags);
  return dtCreateNavMeshData(&params, &out.data, &out.size);
}

std::vector<std::vector<glm::vec3>> NavTileMesh::Polygons() const {
  std::vector<std::vector<glm::vec3>> polygons;
  const dtNavMesh& mesh = *_mesh;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    // getMaxTiles counts slots rather than tiles, and a slot without a header is unused.
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      std::vector<glm::vec3>& corners = polygons.emplace_back();
      for (int v = 0; v < poly.vertCount; ++v) {
        const float* at = &tile->verts[poly.verts[v] * 3];
        corners.emplace_back(at[0], at[1], at[2]);
      }
    }
  }
  return polygons;
}

// A crowd chasing one quarry asks for the same point many times a step: the last answer is kept
// until the tiles may change.
std::optional<NavPoint> NavTileMesh::FindNearest(const glm::vec3& point, float horizontal, float vertical) const {
  // Only an exactly equal question reuses the answer. A search that found nothing is remembered as
  // well.
  if (_lastNearest && _lastNearest->point == point && _lastNearest->horizontal == horizontal && _lastNearest->vertical == vertical)
    return _lastNearest->found;
  _lastNearest = Nearest{point, horizontal, vertical, Search(point, horizontal, vertical)};
  return _lastNearest->found;
}

std::optional<NavPoint> NavTileMesh::Search(const glm::vec3& point, float horizontal, float vertical) const {
  const float extents[3] = {horizontal, vertical, horizontal};
  NavPoint found;
  // Detour can succeed and still leave the reference at zero, when no polygon lies within the
  // extents.
  if (dtStatusFailed(_query->findNearestPoly(&point.x, extents, &_filter, &found.ref, &found.position.x)) || !found.ref)
    return std::nullopt;
  // The polygons come from their bounds; the nearest point itself may still lie outside.
  const glm::vec3 offset = found.position - point;
  // Across, the limit is a circle and not the square of the extents: with horizontal 1, a point
  // off by 0.8 in both x and z is 1.13 away and is refused.
  if (std::hypot(offset.x, offset.z) > horizontal || std::abs(offset.y) > vertical) return std::nullopt;
  return found;
}

dtStatus NavTileMesh::AddObstacle(const NavCarve& carve, dtObstacleRef* ref) {
  const float grow = _tiles.settings.agentRadius;
  const float climb = _tiles.settings.agentClimb;
  const glm::vec3& c = carve.center;
  const glm::vec3& h = carve.halfExtents;
  switch (carve.kind) {
    case NavCarve::Kind::Cylinder: {
      // Detour places a cylinder by its base. With center y 1, half height 1 and climb 0.4, the
      // base is at -0.4 and the height 2.4, so the top stays at 2.
      const glm::vec3 base(c.x, c.y - h.y - climb, c.z);
      return _cache->addObstacle(&base.x, h.x + grow, 2.0f * h.y + climb, ref);
    }
    case NavCarve::Kind::Box: {
      const glm::vec3 min = c - h - glm::vec3(grow, climb, grow);
      const glm::vec3 max = c + h + glm::vec3(grow, 0.0f, grow);
      return _cache->addBoxObstacle(&min.x, &max.x, ref);
    }
    case NavCarve::Kind::YawedBox: {
      // Lowering the center by half the climb and adding that half to the extent moves only the
      // bottom: 1 +/- 1 with climb 0.4 becomes 0.8 +/- 1.2, from -0.4 to 2.
      const glm::vec3 center(c.x, c.y - 0.5f * climb, c.z);
      const glm::vec3 half = h + glm::vec3(grow, 0.5f * climb, grow);
      return _cache->addBoxObstacle(&center.x, &half.x, carve.yaw, ref);
    }
  }
  return DT_FAILURE;
}

void NavTileMesh::Carve(uint64_t key, const NavCarve& carve) {
  // One key holds one carve, so a moved obstacle needs just this call. The old carve is gone even
  // if the new one is refused.
  Uncarve(key);
  _lastNearest.reset();
  dtObstacleRef ref = 0;
  dtStatus status = AddObstacle(carve, &ref);
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {  // the request queue is full
    Flush();
    status = AddObstacle(carve, &ref);
  }
  if (dtStatusFailed(status)) {
    Debug::LogError("NavMeshObstacle: more than " + std::to_string(kMaxObstacles) + " carving obstacles; this one does not carve");
    return;
  }
  _carves[key] = ref;
}

void NavTileMesh::Uncarve(uint64_t key) {
  const auto it = _carves.find(key);
  if (it == _carves.end()) return;
  _lastNearest.reset();
  // Removals wait in the same queue as additions, so a full queue is emptied and the request made
  // again.
  if (dtStatusDetail(_cache->removeObstacle(it->second), DT_BUFFER_TOO_SMALL)) {
    Flush();
    _cache->removeObstacle(it->second);
  }
  _carves.erase(it);
}

void NavTileMesh::Flush() {
  // Rebuilt tiles get new polygon references, so a remembered answer could name a polygon that is
  // gone.
  _lastNearest.reset();
  bool upToDate = false;
  // One update takes in the queued requests and rebuilds at most one tile, hence the repetition
  // until the cache reports that nothing is left.
  for (int step = 0; step < kMaxFlushSteps && !upToDate; ++step)
    if (dtStatusFailed(_cache->update(0.0f, _mesh.get(), &upToDate))) return;
}
