#pragma once
// Internal to the navigation layer: the voxel settings of a surface and the tile-cache layers its
// boxes rasterise into (Recast). A build takes every tile it can from a NavTileStore, so a board
// falling away costs the few tiles it touched, and a course built before costs none.
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/navigation/NavGeometryBuilder.h"

class NavTileStore;

struct NavBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentMaxSlope = 45.0f;
  float cellSize = 0.1667f;
  float cellHeight = 0.0833f;
  int tileCells = 48;
  bool operator==(const NavBuildSettings&) const = default;

  // From a surface's agent; nullopt (after logging why, naming the surface) when unusable.
  static std::optional<NavBuildSettings> ForAgent(const std::string& surfaceName, float radius, float height,
                                                  float climb, float maxSlope);
  float TileWorldSize() const { return static_cast<float>(tileCells) * cellSize; }
  int WalkableHeightCells() const;
  int WalkableClimbCells() const;
  int WalkableRadiusCells() const;
  int BorderCells() const { return WalkableRadiusCells() + 3; }
};

struct NavGrid {
  glm::vec3 origin{0.0f};  // corner of tile (0, 0), on whole tiles so small changes keep it
  float maxY = 0.0f;
  int tilesX = 0;
  int tilesZ = 0;
  bool operator==(const NavGrid&) const = default;
};

struct NavTile {
  int x = 0;
  int z = 0;
  std::vector<NavBox> inputs;  // the boxes reaching into the tile and its border
  std::vector<std::vector<unsigned char>> layers;
};

// How boxes become voxels: unrotated ones as columns (the fast way), or every box as its twelve
// triangles (what the columns must match; kept for comparing).
enum class NavRasterization { Columns, Triangles };

struct NavTileSet {
  NavBuildSettings settings;
  NavGrid grid;
  std::vector<NavTile> tiles;  // tiles that hold at least one box

  // Rasterises the boxes; tiles the store (may be null) kept from the same inputs are taken from it,
  // and the others are kept in it. nullopt (after logging why) when the boxes do not fit in one mesh.
  static std::optional<NavTileSet> Build(const std::string& surfaceName, const NavBuildSettings& settings,
                                         const std::vector<NavBox>& boxes, NavTileStore* store,
                                         NavRasterization mode = NavRasterization::Columns);
  size_t LayerCount() const;
};
