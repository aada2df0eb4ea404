/*
 * Turns a list of boxes into voxelised tile layers for one agent size. NavTileSet::Build runs the
 * steps in order: prepare each box, lay a tile grid over their bounds, list the boxes that reach
 * each tile, take over tiles the store already has, voxelise the rest on several threads and store
 * those. Boxes are known by their place in the input list throughout, so the prepared list must
 * keep the same order.
 */
#include "platform/navigation/NavTileSet.h"

#include <DetourCommon.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Debug.h"
#include "platform/navigation/NavCopyCompressor.h"
#include "platform/navigation/NavParallel.h"
#include "platform/navigation/NavTileStore.h"

namespace {

constexpr int kMaxTiles = 1 << 14;  // what the 22 bits of a polygon reference leave for tiles
constexpr int kMaxLayersPerTile = 32;

// Bounds are set in either form, as the grid and the tile plan need them. The vertices and areas
// stay empty when columns is true, and topArea is read only then.
struct BoxTriangles {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  bool columns = false;  // unrotated: written as columns, without triangles
  unsigned char topArea = RC_NULL_AREA;
  std::vector<float> vertices;  // 12 triangles, 9 floats each
  std::vector<unsigned char> areas;
};

// Faces turned up within the slope are walkable; the others only block.
BoxTriangles Triangulate(const NavBox& box, float walkableCos, NavRasterization mode) {
  BoxTriangles out;
  // The comparison is exact, so the slightest turn, or the same attitude written as (-1, 0, 0, 0),
  // takes the triangle path.
  if (mode == NavRasterization::Columns && box.rotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    out.min = box.center - box.halfExtents;
    out.max = box.center + box.halfExtents;
    out.columns = true;
    // An unrotated top has a normal with y = 1, held to the same strict comparison as the faces
    // further down.
    out.topArea = 1.0f > walkableCos ? RC_WALKABLE_AREA : RC_NULL_AREA;
    return out;
  }
  glm::vec3 corners[8];
  // Bits 0, 1 and 2 of a corner's index choose the positive side in x, y and z: corner 5, binary
  // 101, lies at +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    corners[i] = box.center + box.rotation * (sign * box.halfExtents);
  }
  out.min = out.max = corners[0];
  for (const glm::vec3& c : corners) {
    out.min = glm::min(out.min, c);
    out.max = glm::max(out.max, c);
  }
  for (int axis = 0; axis < 3; ++axis) {
    // b and c are the index bits of the other two axes, so quad walks round one face. For axis 1
    // and side 1, base is 2, b is 4 and c is 1, which gives corners 2, 6, 7, 3, the top.
    const int b = 1 << ((axis + 1) % 3);
    const int c = 1 << ((axis + 2) % 3);
    for (int side = 0; side < 2; ++side) {
      const int base = side ? (1 << axis) : 0;
      const int quad[4] = {base, base | b, base | b | c, base | c};
      // Opposite faces are listed with the same winding, so the outward normal is set from axis
      // and side instead of being derived from the triangles.
      glm::vec3 normal(0.0f);
      normal[axis] = side ? 1.0f : -1.0f;
      const unsigned char area = (box.rotation * normal).y > walkableCos ? RC_WALKABLE_AREA : RC_NULL_AREA;
      for (const int tri : {0, 1}) {
        // Splits the face into corners 0, 1, 2 and 0, 2, 3 of quad; both halves get the area of
        // the face.
        for (const int k : {0, tri + 1, tri + 2}) {
          const glm::vec3& v = corners[quad[k]];
          out.vertices.insert(out.vertices.end(), {v.x, v.y, v.z});
        }
        out.areas.push_back(area);
      }
    }
  }
  return out;
}

// The cells along one axis that Recast's clipper gives a span of a face reaching over [lo, hi], in
// the float steps it takes: cell i runs up to the line (origin + i cs) + cs. A cell overlapped over
// some length is covered; so is the cell a side of the face stands in when it stands exactly on a
// line, where the clipper leaves a flat sliver of the face.
struct CellRange {
  // The defaults form an empty range, last being below first, so a loop over it does not run.
  int first = 0;
  int last = -1;
};

// Gives -1, which cover ignores, when the index is off the grid or rounding has put the side
// beyond the upper line of its cell.
int SideCell(float at, float origin, float cs, int cells) {
  const int i = static_cast<int>((at - origin) * (1.0f / cs));
  return i >= 0 && i < cells && (origin + static_cast<float>(i) * cs) + cs >= at ? i : -1;
}

CellRange CoveredCells(float lo, float hi, float origin, float cs, int cells) {
  const float ics = 1.0f / cs;
  CellRange range;
  if (static_cast<int>((hi - origin) * ics) < 0 || static_cast<int>((lo - origin) * ics) >= cells) return range;
  // Starting at -1 gives the part of a face before the grid a step of its own, after which below
  // stands at the origin when cell 0 is tested.
  const int from = std::clamp(static_cast<int>((lo - origin) * ics), -1, cells - 1);
  const int to = std::clamp(static_cast<int>((hi - origin) * ics), 0, cells - 1);
  const auto cover = [&](int i) {
    if (i < 0) return;
    if (range.last < range.first) range.first = i;
    range.first = std::min(range.first, i);
    range.last = std::max(range.last, i);
  };
  float below = lo;
  for (int i = from; i <= to; ++i) {
    const float line = (origin + static_cast<float>(i) * cs) + cs;
    if (std::max(lo, below) < std::min(hi, line)) cover(i);
    below = line;
  }
  cover(SideCell(lo, origin, cs, cells));
  cover(SideCell(hi, origin, cs, cells));
  return range;
}

// An unrotated box as the columns its triangles leave, one solid span each from its bottom to its
// top. The shell of triangles differs only inside the box, which it leaves hollow.
bool AddColumns(rcContext& ctx, const BoxTriangles& box, rcHeightfield& hf, int flagMergeThreshold) {
  const float ich = 1.0f / hf.ch;
  const float depth = hf.bmax[1] - hf.bmin[1];
  const float top = std::min(box.max.y - hf.bmin[1], depth);
  const float bottom = std::max(box.min.y - hf.bmin[1], 0.0f);
  // A box wholly below or above the height range adds no spans, which counts as success.
  if (box.max.y - hf.bmin[1] < 0.0f || bottom > depth) return true;
  const int low = std::clamp(static_cast<int>(std::floor(bottom * ich)), 0, RC_SPAN_MAX_HEIGHT);
  const int topLow = std::clamp(static_cast<int>(std::floor(top * ich)), 0, RC_SPAN_MAX_HEIGHT);
  // Keeps the span's upper end above the cell line the top stands on: a top at exactly 10 cells
  // gives topLow 10 and high 11, while one at 10.1 gives 11 through the rounding alone.
  const int high = std::clamp(static_cast<int>(std::ceil(top * ich)), topLow + 1, RC_SPAN_MAX_HEIGHT);
  const CellRange xs = CoveredCells(box.min.x, box.max.x, hf.bmin[0], hf.cs, hf.width);
  const CellRange zs = CoveredCells(box.min.z, box.max.z, hf.bmin[2], hf.cs, hf.height);
  for (int z = zs.first; z <= zs.last; ++z) {
    for (int x = xs.first; x <= xs.last; ++x) {
      if (!rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(low), static_cast<unsigned short>(high), box.topArea,
                     flagMergeThreshold))
        return false;
    }
  }
  return true;
}

// boxIds and tile.inputs name the same boxes in the same order, one by place and one by content. A
// reused job already has its layers from the store, so it is neither voxelised nor stored again.
struct TileJob {
  NavTile tile;
  std::vector<int> boxIds;
  bool reused = false;
};

// Holds references only, so the settings, grid and boxes must outlive it. Its methods change
// nothing but the job they are given, which lets one instance serve several threads.
struct Rasterizer {
  const NavBuildSettings& settings;
  const NavGrid& grid;
  const std::vector<BoxTriangles>& boxes;

  rcConfig TileConfig(const NavTile& tile) const {
    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    cfg.walkableHeight = settings.WalkableHeightCells();
    cfg.walkableClimb = settings.WalkableClimbCells();
    cfg.walkableRadius = settings.WalkableRadiusCells();
    cfg.tileSize = settings.tileCells;
    cfg.borderSize = settings.BorderCells();
    // The border adds ground on both sides, so that filtering and erosion at a tile's edge see
    // what lies beyond it: 48 cells with a border of 5 make a field of 58. Building the layers
    // leaves the border out again.
    cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    const float tileWorld = settings.TileWorldSize();
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = grid.origin.x + static_cast<float>(tile.x) * tileWorld - border;
    // Floor and ceiling come from the grid and not from the tile, so heights in neighbouring tiles
    // count from the same level.
    cfg.bmin[1] = grid.origin.y;
    cfg.bmin[2] = grid.origin.z + static_cast<float>(tile.z) * tileWorld - border;
    cfg.bmax[0] = grid.origin.x + static_cast<float>(tile.x + 1) * tileWorld + border;
    cfg.bmax[1] = grid.maxY;
    cfg.bmax[2] = grid.origin.z + static_cast<float>(tile.z + 1) * tileWorld + border;
    return cfg;
  }

  bool Rasterize(rcContext& ctx, TileJob& job) const {
    const rcConfig cfg = TileConfig(job.tile);
    std::unique_ptr<rcHeightfield, decltype(&rcFreeHeightField)> solid(rcAllocHeightfield(), rcFreeHeightField);
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
    for (const int id : job.boxIds) {
      const BoxTriangles& box = boxes[static_cast<size_t>(id)];
      const bool added = box.columns ? AddColumns(ctx, box, *solid, cfg.walkableClimb)
                                     : rcRasterizeTriangles(&ctx, box.vertices.data(), box.areas.data(),
                                                            static_cast<int>(box.areas.size()), *solid, cfg.walkableClimb);
      if (!added) return false;
    }
    // The filters change the area marks of the solid field, so they must run before the compact
    // field is built from it. The first accepts low obstacles an agent can step onto, the second
    // rejects ledges, and the third rejects spans with too little headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    std::unique_ptr<rcCompactHeightfield, decltype(&rcFreeCompactHeightfield)> chf(rcAllocCompactHeightfield(),
                                                                                    rcFreeCompactHeightfield);
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
    // The compact field replaces it, so its memory is given back before the next steps allocate
    // theirs.
    solid.reset();
    // Pulls the walkable area back from walls and drops by the agent radius, so what remains is
    // where the agent's center may stand.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    std::unique_ptr<rcHeightfieldLayerSet, decltype(&rcFreeHeightfieldLayerSet)> layers(rcAllocHeightfieldLayerSet(),
                                                                                         rcFreeHeightfieldLayerSet);
    if (!layers || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *layers)) return false;
    return StoreLayers(*layers, job.tile);
  }

  static bool StoreLayers(const rcHeightfieldLayerSet& set, NavTile& tile) {
    NavCopyCompressor compressor;
    // The limit equals the number of layers NavTileMesh reads back for one place; layers beyond it
    // are left out.
    for (int i = 0; i < std::min(set.nlayers, kMaxLayersPerTile); ++i) {
      const rcHeightfieldLayer& layer = set.layers[i];
      dtTileCacheLayerHeader header{};
      header.magic = DT_TILECACHE_MAGIC;
      header.version = DT_TILECACHE_VERSION;
      header.tx = tile.x;
      // The header's y axis is the grid's z, as for miny and maxy below.
      header.ty = tile.z;
      header.tlayer = i;
      dtVcopy(header.bmin, layer.bmin);
      dtVcopy(header.bmax, layer.bmax);
      // The header stores cell counts in single bytes, so a layer may be at most 255 cells across.
      header.width = static_cast<unsigned char>(layer.width);
      header.height = static_cast<unsigned char>(layer.height);
      header.minx = static_cast<unsigned char>(layer.minx);
      header.maxx = static_cast<unsigned char>(layer.maxx);
      header.miny = static_cast<unsigned char>(layer.miny);
      header.maxy = static_cast<unsigned char>(layer.maxy);
      header.hmin = static_cast<unsigned short>(layer.hmin);
      header.hmax = static_cast<unsigned short>(layer.hmax);
      unsigned char* data = nullptr;
      int size = 0;
      if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
        return false;
      // The data comes from Detour's allocator, so it is copied into the tile and handed back with
      // dtFree.
      tile.layers.emplace_back(data, data + size);
      dtFree(data);
    }
    return true;
  }
};

// Tiles are independent, so they are voxelised side by side.
bool RasterizeAll(const Rasterizer& rasterizer, std::vector<TileJob>& jobs) {
  // Pointers into jobs stay valid because the list does not grow while the threads work, and each
  // thread call writes to a different job.
  std::vector<TileJob*> pending;
  for (TileJob& job : jobs)
    if (!job.reused) pending.push_back(&job);
  return NavParallelFor(pending.size(), [&](size_t i) {
    // One context per call, so threads do not share it; false switches its logging and timers off.
    rcContext ctx(false);
    return rasterizer.Rasterize(ctx, *pending[i]);
  });
}

}  // namespace

std::optional<NavBuildSettings> NavBuildSettings::ForAgent(const std::string& surfaceName, float radius, float height,
                                                           float climb, float maxSlope) {
  const auto reject = [&](const std::string& why) {
    Debug::LogError("NavMeshSurface '" + surfaceName + "': " + why + "; the navigation mesh is not built");
    return std::nullopt;
  };
  // Finiteness is asked first because NaN would slip through the range tests, every comparison
  // with it being false.
  if (!std::isfinite(radius) || radius <= 0.0f || radius > 10.0f)
    return reject("_agentRadius must be above 0 and at most 10, not " + std::to_string(radius));
  if (!std::isfinite(height) || height <= 0.0f || height > 20.0f)
    return reject("_agentHeight must be above 0 and at most 20, not " + std::to_string(height));
  // Relies on the height having passed its own check just above.
  if (!std::isfinite(climb) || climb < 0.0f || climb >= height)
    return reject("_agentClimb must be at least 0 and below the agent height, not " + std::to_string(climb));
  if (!std::isfinite(maxSlope) || maxSlope < 0.0f || maxSlope >= 90.0f)
    return reject("_agentMaxSlope must be from 0 to below 90 degrees, not " + std::to_string(maxSlope));
  NavBuildSettings s;
  s.agentRadius = radius;
  s.agentHeight = height;
  s.agentClimb = climb;
  s.agentMaxSlope = maxSlope;
  // A third of the radius keeps the erosion honest; the clamp bounds the voxel count of a course.
  s.cellSize = std::clamp(radius / 3.0f, 0.1f, 0.2f);
  // Usually half the cell size; the second term keeps a tall agent to about 250 cells. For radius
  // 0.3 and height 20 the half is 0.05, so 0.08 wins.
  s.cellHeight = std::max(s.cellSize * 0.5f, height / 250.0f);
  return s;
}

// Height and radius round up and climb rounds down, so the voxels do not grant the agent more than
// it can do. Radius 0.7, height 1.75 and climb 0.45 have cells 0.2 wide and 0.1 high, which gives
// 18 cells of height, 4 of climb and 4 of radius. Recast needs a height of at least 3.
int NavBuildSettings::WalkableHeightCells() const { return std::max(3, static_cast<int>(std::ceil(agentHeight / cellHeight))); }
int NavBuildSettings::WalkableClimbCells() const { return static_cast<int>(std::floor(agentClimb / cellHeight)); }
int NavBuildSettings::WalkableRadiusCells() const { return static_cast<int>(std::ceil(agentRadius / cellSize)); }

size_t NavTileSet::LayerCount() const {
  size_t count = 0;
  for (const NavTile& tile : tiles) count += tile.layers.size();
  return count;
}

namespace {

std::optional<NavGrid> GridAround(const std::string& surfaceName, const NavBuildSettings& settings,
                                  const std::vector<BoxTriangles>& boxes) {
  // Needs at least one box; Build returns before this for an empty list.
  glm::vec3 min = boxes.front().min;
  glm::vec3 max = boxes.front().max;
  for (const BoxTriangles& box : boxes) {
    min = glm::min(min, box.min);
    max = glm::max(max, box.max);
  }
  const float tileWorld = settings.TileWorldSize();
  NavGrid grid;
  // Snapping to whole tiles keeps tile borders at the same world positions when the ground's
  // bounds shift: with tiles of 10, a minimum of -3 or -7 starts at -10 either way. The height is
  // rounded to whole units with at least one to spare.
  grid.origin = glm::vec3(std::floor(min.x / tileWorld) * tileWorld, std::floor(min.y) - 1.0f,
                          std::floor(min.z / tileWorld) * tileWorld);
  grid.maxY = std::ceil(max.y) + 1.0f;
  // Counted in doubles and compared with the limits before any conversion, as a far-off box could
  // give a count that does not fit an int.
  const double tilesX = std::ceil((static_cast<double>(max.x) - grid.origin.x) / tileWorld);
  const double tilesZ = std::ceil((static_cast<double>(max.z) - grid.origin.z) / tileWorld);
  const double heightCells = (static_cast<double>(grid.maxY) - grid.origin.y) / settings.cellHeight;
  if (tilesX * tilesZ > kMaxTiles || heightCells > RC_SPAN_MAX_HEIGHT) {
    Debug::LogError("NavMeshSurface '" + surfaceName + "': the ground spans " + std::to_string(max.x - min.x) + " x " +
                    std::to_string(max.y - min.y) + " x " + std::to_string(max.z - min.z) +
                    " units, more than one navigation mesh holds; the navigation mesh is not built");
    return std::nullopt;
  }
  // Ground without width that stands exactly on a tile line counts 0 tiles, yet still needs one.
  grid.tilesX = std::max(1, static_cast<int>(tilesX));
  grid.tilesZ = std::max(1, static_cast<int>(tilesZ));
  return grid;
}

std::vector<TileJob> PlanTiles(const NavBuildSettings& settings, const NavGrid& grid, const std::vector<NavBox>& input,
                               const std::vector<BoxTriangles>& boxes) {
  const float tileWorld = settings.TileWorldSize();
  const float border = static_cast<float>(settings.BorderCells()) * settings.cellSize;
  std::vector<TileJob> jobs;
  for (int z = 0; z < grid.tilesZ; ++z) {
    for (int x = 0; x < grid.tilesX; ++x) {
      // The same bounds as in TileConfig, border included, so a job lists the boxes its
      // heightfield can meet.
      const float minX = grid.origin.x + static_cast<float>(x) * tileWorld - border;
      const float minZ = grid.origin.z + static_cast<float>(z) * tileWorld - border;
      const float maxX = minX + tileWorld + 2.0f * border;
      const float maxZ = minZ + tileWorld + 2.0f * border;
      TileJob job;
      job.tile.x = x;
      job.tile.z = z;
      for (size_t i = 0; i < boxes.size(); ++i) {
        const BoxTriangles& b = boxes[i];
        // Touching counts as reaching. For a tile from 0 to 10 with a border of 1, a box starting
        // at 10.8 is listed here and in the next tile too.
        if (b.max.x < minX || b.min.x > maxX || b.max.z < minZ || b.min.z > maxZ) continue;
        job.boxIds.push_back(static_cast<int>(i));
        job.tile.inputs.push_back(input[i]);
      }
      // A tile that no box reaches gets no job, so the finished set may have gaps in the grid.
      if (!job.boxIds.empty()) jobs.push_back(std::move(job));
    }
  }
  return jobs;
}

void TakeKept(NavTileStore& store, const NavBuildSettings& settings, const NavGrid& grid, NavRasterization mode,
              std::vector<TileJob>& jobs) {
  for (TileJob& job : jobs) {
    const NavTile* kept = store.Find(settings, grid, mode, job.tile);
    if (!kept) continue;
    // A copy, so the store's own tile stays whole for later builds.
    job.tile.layers = kept->layers;
    job.reused = true;
  }
}

void KeepBuilt(NavTileStore& store, const NavTileSet& set, NavRasterization mode, const std::vector<TileJob>& jobs) {
  for (const TileJob& job : jobs)
    if (!job.reused) store.Keep(set.settings, set.grid, mode, job.tile);
  // Once per build, after the new tiles are in.
  store.Trim();
}

}  // namespace

std::optional<NavTileSet> NavTileSet::Build(const std::string& surfaceName, const NavBuildSettings& settings,
                                            const std::vector<NavBox>& boxes, NavTileStore* store,
                                            NavRasterization mode) {
  NavTileSet set;
  set.settings = settings;
  // No ground is a success with no tiles, not an error.
  if (boxes.empty()) return set;
  // Slopes are compared by cosine: at a limit of 45 degrees it is 0.707, so a face tilted by 30
  // degrees, whose normal has y = 0.866, is walkable.
  const float walkableCos = std::cos(glm::radians(settings.agentMaxSlope));
  std::vector<BoxTriangles> triangles;
  triangles.reserve(boxes.size());
  for (const NavBox& box : boxes) triangles.push_back(Triangulate(box, walkableCos, mode));
  const std::optional<NavGrid> grid = GridAround(surfaceName, settings, triangles);
  if (!grid) return std::nullopt;
  set.grid = *grid;
  std::vector<TileJob> jobs = PlanTiles(settings, set.grid, boxes, triangles);
  if (store) TakeKept(*store, settings, set.grid, mode, jobs);
  // One failed tile fails the whole build, and none of its tiles reach the store.
  if (!RasterizeAll(Rasterizer{settings, set.grid, triangles}, jobs)) {
    Debug::LogError("NavMeshSurface '" + surfaceName + "': the ground could not be voxelised (out of memory); the navigation mesh is not built");
    return std::nullopt;
  }
  // Has to come before the loop below, which moves the tiles out of the jobs.
  if (store) KeepBuilt(*store, set, mode, jobs);
  for (TileJob& job : jobs) set.tiles.push_back(std::move(job.tile));
  return set;
}
