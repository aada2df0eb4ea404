#pragma once
// The 32 named layers (named in Settings/physics.json) and masks over them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace LayerMask {

constexpr int kLayerCount = 32;

void SetLayerNames(const std::array<std::string, kLayerCount>& names);
// -1 for an unknown name.
int NameToLayer(const std::string& name);
const std::string& LayerToName(int layer);
uint32_t GetMask(std::initializer_list<const char*> names);

}  // namespace LayerMask
