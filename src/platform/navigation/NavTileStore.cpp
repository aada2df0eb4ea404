/*
 * Keeps voxelised tiles under a 64-bit hash of everything that went into them. Find narrows the
 * search by that hash and then compares the inputs themselves, Keep copies in a tile that is not
 * there yet, and both stamp the entry from one running counter that stands in for a clock. Keep
 * never evicts, so the store can grow past its budget until Trim is called.
 */
#include "platform/navigation/NavTileStore.h"

#include <algorithm>
#include <vector>

#include "platform/core/Fnv1a.h"

namespace {

// An estimate: it counts the vectors' sizes, not their capacity, and leaves out the map's own
// nodes.
size_t BytesOf(const NavTile& tile) {
  size_t bytes = sizeof(NavTile) + tile.inputs.size() * sizeof(NavBox);
  for (const std::vector<unsigned char>& layer : tile.layers) bytes += layer.size() + sizeof(layer);
  return bytes;
}

}  // namespace

// Field by field, so that padding never reaches the hash.
uint64_t NavTileStore::KeyOf(const NavBuildSettings& s, const NavGrid& grid, NavRasterization mode, const NavTile& tile) {
  Fnv1a hash;
  for (const float f : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentMaxSlope, s.cellSize, s.cellHeight}) hash.AddValue(f);
  for (const int i : {s.tileCells, grid.tilesX, grid.tilesZ, tile.x, tile.z, static_cast<int>(mode)}) hash.AddValue(i);
  hash.AddValue(grid.origin);
  hash.AddValue(grid.maxY);
  for (const NavBox& box : tile.inputs) {
    hash.AddValue(box.center);
    hash.AddValue(box.halfExtents);
    hash.AddValue(box.rotation);
  }
  return hash.value();
}

// Different inputs may hash alike, so without this check a collision would hand out another tile's
// layers.
bool NavTileStore::SameInputs(const Entry& entry, const NavBuildSettings& settings, const NavGrid& grid,
                              NavRasterization mode, const NavTile& tile) {
  return entry.mode == mode && entry.settings == settings && entry.grid == grid && entry.tile.x == tile.x &&
         entry.tile.z == tile.z && entry.tile.inputs == tile.inputs;
}

const NavTile* NavTileStore::Find(const NavBuildSettings& settings, const NavGrid& grid, NavRasterization mode,
                                  const NavTile& tile) {
  const auto [begin, end] = _entries.equal_range(KeyOf(settings, grid, mode, tile));
  for (auto it = begin; it != end; ++it) {
    if (!SameInputs(it->second, settings, grid, mode, tile)) continue;
    it->second.lastUse = ++_uses;
    // Points into the map: adding entries leaves it valid, but Trim may erase the entry behind it.
    return &it->second.tile;
  }
  return nullptr;
}

void NavTileStore::Keep(const NavBuildSettings& settings, const NavGrid& grid, NavRasterization mode, const NavTile& tile) {
  if (Find(settings, grid, mode, tile)) return;
  const size_t bytes = BytesOf(tile);
  _entries.emplace(KeyOf(settings, grid, mode, tile), Entry{settings, grid, mode, tile, bytes, ++_uses});
  _bytes += bytes;
}

void NavTileStore::Trim() {
  if (_bytes <= _budget) return;
  // Erasing from the map invalidates only the erased iterator, so the others in this list stay
  // usable.
  std::vector<std::pair<uint64_t, decltype(_entries)::iterator>> byAge;
  byAge.reserve(_entries.size());
  for (auto it = _entries.begin(); it != _entries.end(); ++it) byAge.emplace_back(it->second.lastUse, it);
  std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [use, it] : byAge) {
    if (_bytes <= _budget) break;
    _bytes -= it->second.bytes;
    _entries.erase(it);
  }
}
