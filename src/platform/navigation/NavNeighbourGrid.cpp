/*
 * Files agents by a counting sort over the rectangle they occupy: count per cell, turn the counts
 * into start offsets, then place each index. Build has to run before any query, which relies on
 * its origin, cell size and offsets.
 */
#include "platform/navigation/NavNeighbourGrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kCellsPerAgent = 16.0f;  // a spread-out crowd gets wider cells, not ever more of them
constexpr int kMaxSide = 4096;

}  // namespace

int NavNeighbourGrid::Column(float x) const {
  return std::clamp(static_cast<int>(std::floor((x - _minX) / _cell)), 0, _columns - 1);
}

int NavNeighbourGrid::Row(float z) const {
  return std::clamp(static_cast<int>(std::floor((z - _minZ) / _cell)), 0, _rows - 1);
}

void NavNeighbourGrid::Build(const std::vector<dtCrowdAgent*>& agents, float range) {
  const size_t count = agents.size();
  float maxX = 0.0f, maxZ = 0.0f;
  _minX = _minZ = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    const float* p = agents[i]->npos;
    _minX = i ? std::min(_minX, p[0]) : p[0];
    _minZ = i ? std::min(_minZ, p[2]) : p[2];
    maxX = i ? std::max(maxX, p[0]) : p[0];
    maxZ = i ? std::max(maxZ, p[2]) : p[2];
  }
  const float area = (maxX - _minX) * (maxZ - _minZ);
  // With 100 agents over 80 by 80 and a range of 1, the root is sqrt(6400 / 1600) = 2, so cells
  // are 2 wide.
  _cell = std::max({range, 1e-3f, std::sqrt(area / (kCellsPerAgent * static_cast<float>(std::max<size_t>(count, 1))))});
  _columns = std::min(kMaxSide, static_cast<int>((maxX - _minX) / _cell) + 1);
  _rows = std::min(kMaxSide, static_cast<int>((maxZ - _minZ) / _cell) + 1);
  _cellOf.resize(count);
  _starts.assign(static_cast<size_t>(_columns * _rows) + 1, 0);
  for (size_t i = 0; i < count; ++i) {
    const float* p = agents[i]->npos;
    _cellOf[i] = Row(p[2]) * _columns + Column(p[0]);
    // Counted one place late, so the running sum yields starts: counts 2, 0, 1 become 0, 2, 2, 3.
    ++_starts[static_cast<size_t>(_cellOf[i]) + 1];
  }
  for (size_t cell = 1; cell < _starts.size(); ++cell) _starts[cell] += _starts[cell - 1];
  _items.resize(count);
  _fill.assign(_starts.begin(), _starts.end() - 1);
  for (size_t i = 0; i < count; ++i) _items[static_cast<size_t>(_fill[static_cast<size_t>(_cellOf[i])]++)] = static_cast<int>(i);
}
