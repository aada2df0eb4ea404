#pragma once
// Internal to the navigation layer: a crowd's agents filed by their ground position into square
// cells at least as wide as the widest neighbour query, so a query looks at a few cells only.
// Rebuilt every step by counting, in agent order, so a query meets candidates in a fixed order.
#include <DetourCrowd.h>

#include <vector>

class NavNeighbourGrid {
 public:
  // Files the agents; no later query may reach farther than `range`.
  void Build(const std::vector<dtCrowdAgent*>& agents, float range);

  // Calls visit(item) for every agent (by its place in the list given to Build) whose cell lies
  // within `range` of (x, z), the caller checking the exact distance.
  template <typename Visit>
  void Query(float x, float z, float range, Visit&& visit) const {
    const int c0 = Column(x - range), c1 = Column(x + range);
    const int r0 = Row(z - range), r1 = Row(z + range);
    for (int row = r0; row <= r1; ++row)
      for (int column = c0; column <= c1; ++column) {
        const int cell = row * _columns + column;
        for (int i = _starts[cell]; i < _starts[cell + 1]; ++i) visit(_items[i]);
      }
  }

 private:
  int Column(float x) const;
  int Row(float z) const;

  float _minX = 0.0f, _minZ = 0.0f, _cell = 1.0f;
  int _columns = 0, _rows = 0;
  std::vector<int> _cellOf;   // by item
  std::vector<int> _starts;   // by cell, one past the last as well
  std::vector<int> _items;    // grouped by cell
  std::vector<int> _fill;     // while building: the next free slot of each cell
};
