#pragma once
// Internal to the navigation layer: tiles voxelised before, kept by their exact inputs (the voxel
// settings, the grid, the tile's place and every box reaching into it), so that ground seen again
// (a stage loaded anew after a death, a board that falls away and comes back) costs no voxelising.
// A tile is served only when all its inputs are equal, so what comes out is what a fresh build
// gives. Once the kept tiles pass the byte budget, the ones used longest ago go.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/navigation/NavTileSet.h"

class NavTileStore {
 public:
  static constexpr size_t kDefaultBudget = size_t{24} << 20;
  explicit NavTileStore(size_t byteBudget = kDefaultBudget) : _budget(byteBudget) {}

  // The layers of a tile built before from exactly the inputs of `tile` (its place and boxes), or null.
  const NavTile* Find(const NavBuildSettings& settings, const NavGrid& grid, NavRasterization mode, const NavTile& tile);
  void Keep(const NavBuildSettings& settings, const NavGrid& grid, NavRasterization mode, const NavTile& tile);
  // Lets the tiles used longest ago go until the store is within its budget.
  void Trim();

  size_t tileCount() const { return _entries.size(); }
  size_t bytes() const { return _bytes; }

 private:
  struct Entry {
    NavBuildSettings settings;
    NavGrid grid;
    NavRasterization mode;
    NavTile tile;
    size_t bytes = 0;
    uint64_t lastUse = 0;
  };
  static uint64_t KeyOf(const NavBuildSettings& settings, const NavGrid& grid, NavRasterization mode, const NavTile& tile);
  static bool SameInputs(const Entry& entry, const NavBuildSettings& settings, const NavGrid& grid, NavRasterization mode,
                         const NavTile& tile);

  std::unordered_multimap<uint64_t, Entry> _entries;
  size_t _budget;
  size_t _bytes = 0;
  uint64_t _uses = 0;
};
