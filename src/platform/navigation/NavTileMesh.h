#pragma once
// Internal to the navigation layer: one surface's tiled mesh (Detour) and its tile cache, whose
// obstacles carve the tiles they touch without rebuilding the rest.
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstdint>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/navigation/NavCopyCompressor.h"
#include "platform/navigation/NavTileSet.h"

// A volume to carve, in world space: a vertical cylinder (halfExtents.x is the radius, .y half
// the height), an axis-aligned box, or a box turned by yaw radians about the vertical.
struct NavCarve {
  enum class Kind { Cylinder, Box, YawedBox };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.0f};
  float yaw = 0.0f;
  bool operator==(const NavCarve&) const = default;
};

struct NavPoint {
  dtPolyRef ref = 0;
  glm::vec3 position{0.0f};
};

class NavTileMesh {
 public:
  // Null (after logging why) when the tiles do not fit in one mesh.
  static std::unique_ptr<NavTileMesh> Create(const std::string& surfaceName, NavTileSet tiles);
  ~NavTileMesh();
  NavTileMesh(const NavTileMesh&) = delete;
  NavTileMesh& operator=(const NavTileMesh&) = delete;

  const NavTileSet& tiles() const { return _tiles; }
  const NavBuildSettings& settings() const { return _tiles.settings; }
  dtNavMesh& mesh() { return *_mesh; }
  dtNavMeshQuery& query() const { return *_query; }
  const dtQueryFilter& filter() const { return _filter; }

  // The nearest mesh point at most `horizontal` away across and `vertical` up or down.
  std::optional<NavPoint> FindNearest(const glm::vec3& point, float horizontal, float vertical) const;

  // Every walkable polygon's corners, tile by tile.
  std::vector<std::vector<glm::vec3>> Polygons() const;

  // Carving grows the volume by the agent radius (the mesh is where agent centres may go) and
  // reaches down by the climb height, so a volume resting on the ground always cuts it.
  void Carve(uint64_t key, const NavCarve& carve);
  void Uncarve(uint64_t key);
  // Rebuilds the tiles touched by carving since the last flush.
  void Flush();

 private:
  struct WalkableFlags final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
  };
  // A mesh tile's data as Detour makes it, freed unless handed to the mesh.
  struct MeshTileData {
    unsigned char* data = nullptr;
    int size = 0;
    MeshTileData() = default;
    MeshTileData(const MeshTileData&) = delete;
    MeshTileData& operator=(const MeshTileData&) = delete;
    ~MeshTileData();
  };
  NavTileMesh() = default;
  bool Init(const std::string& surfaceName);
  bool AddTiles();
  bool BuildMeshTile(const dtCompressedTile& tile, MeshTileData& out);
  bool CreateMeshTileData(const dtTileCacheLayerHeader& header, dtTileCachePolyMesh& polys, MeshTileData& out);
  dtStatus AddObstacle(const NavCarve& carve, dtObstacleRef* ref);
  std::optional<NavPoint> Search(const glm::vec3& point, float horizontal, float vertical) const;

  NavTileSet _tiles;
  NavCopyCompressor _compressor;
  dtTileCacheAlloc _alloc;
  WalkableFlags _flags;
  std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> _mesh{nullptr, dtFreeNavMesh};
  std::unique_ptr<dtTileCache, void (*)(dtTileCache*)> _cache{nullptr, dtFreeTileCache};
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> _query{nullptr, dtFreeNavMeshQuery};
  dtQueryFilter _filter;
  std::map<uint64_t, dtObstacleRef> _carves;
  struct Nearest {
    glm::vec3 point;
    float horizontal, vertical;
    std::optional<NavPoint> found;
  };
  mutable std::optional<Nearest> _lastNearest;  // forgotten whenever the tiles may change
};
