/*
 * Translates between layer names, indices 0 to 31 and 32-bit masks through one shared table that
 * SetLayerNames replaces whole.
 */
#include "platform/core/LayerMask.h"

namespace LayerMask {
namespace {
std::array<std::string, kLayerCount>& Names() {
  static std::array<std::string, kLayerCount> names{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  return names;
}
}  // namespace

void SetLayerNames(const std::array<std::string, kLayerCount>& names) { Names() = names; }

int NameToLayer(const std::string& name) {
  // Slots past the listed names are empty strings, so an empty query would otherwise match one.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (Names()[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& LayerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kLayerCount ? Names()[static_cast<size_t>(layer)] : none;
}

uint32_t GetMask(std::initializer_list<const char*> names) {
  uint32_t mask = 0;
  for (const char* n : names) {
    const int layer = NameToLayer(n);
    // Unknown names add no bit. With the default table, "Water" and "UI" give 1 << 4 | 1 << 5 =
    // 48.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

}  // namespace LayerMask
