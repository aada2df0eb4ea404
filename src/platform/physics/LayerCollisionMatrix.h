#pragma once
// Which of the 32 layers collide with which; all pairs collide until told otherwise.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/LayerMask.h"

class LayerCollisionMatrix {
 public:
  LayerCollisionMatrix() { _rows.fill(~0u); }

  bool Collides(int layer1, int layer2) const;
  // Out-of-range layers are logged and ignored.
  void SetIgnore(int layer1, int layer2, bool ignore);
  uint32_t Row(int layer) const { return _rows[static_cast<size_t>(layer)]; }

  // Applies the "ignore" pairs of layer names from a physics settings file (names as LayerMask
  // knows them). A missing file leaves every pair colliding; a damaged file or a bad pair is logged
  // and skipped, keeping the pairs that could be read.
  void LoadIgnorePairs(const std::string& file);

 private:
  std::array<uint32_t, LayerMask::kLayerCount> _rows;
};
