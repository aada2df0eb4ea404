/*
 * Keeps one 32-bit row per layer, where a set bit means the two layers collide, and clears bits
 * for the pairs a settings file lists. Loading turns names into indices and passes them through
 * SetIgnore, so file and code share one way of writing. Loading only adds ignored pairs; it never
 * restores a collision.
 */
#include "platform/physics/LayerCollisionMatrix.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/assets/FieldCodec.h"
#include "platform/core/Debug.h"
#include "platform/core/JsonText.h"

namespace {

bool InRange(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

// The layer index of a pair's entry, or -1 after logging why not.
int LayerOf(const nlohmann::json& entry, const std::string& where) {
  if (!entry.is_string()) {
    Debug::LogError(where + ": expected a layer name but got " + FieldCodecs::Describe(entry));
    return -1;
  }
  const int layer = LayerMask::NameToLayer(entry.get<std::string>());
  if (layer < 0) Debug::LogError(where + ": there is no layer named '" + entry.get<std::string>() + "'");
  return layer;
}

}  // namespace

bool LayerCollisionMatrix::Collides(int layer1, int layer2) const {
  // Checked before indexing and shifting, which both need 0 to 31; a layer outside that range
  // collides with nothing.
  if (!InRange(layer1) || !InRange(layer2)) return false;
  return (_rows[static_cast<size_t>(layer1)] >> layer2) & 1u;
}

void LayerCollisionMatrix::SetIgnore(int layer1, int layer2, bool ignore) {
  if (!InRange(layer1) || !InRange(layer2)) {
    Debug::LogError("IgnoreLayerCollision: layers must be 0 to 31, not " + std::to_string(layer1) + " and " +
                    std::to_string(layer2));
    return;
  }
  // Both rows are written to keep the matrix symmetric: ignoring 2 and 5 clears bit 5 of row 2 and
  // bit 2 of row 5.
  const auto set = [ignore](uint32_t& row, int bit) { row = ignore ? row & ~(1u << bit) : row | (1u << bit); };
  set(_rows[static_cast<size_t>(layer1)], layer2);
  set(_rows[static_cast<size_t>(layer2)], layer1);
}

void LayerCollisionMatrix::LoadIgnorePairs(const std::string& file) {
  if (!std::filesystem::exists(file)) return;
  std::string error;
  const std::optional<nlohmann::json> parsed = JsonText::ReadFile(file, error);
  if (!parsed) {
    Debug::LogError(file + ": the layer collision matrix cannot be read: it " + error);
    return;
  }
  const nlohmann::json& settings = *parsed;
  if (!settings.is_object() || !settings.contains("ignore")) return;
  const nlohmann::json& pairs = settings["ignore"];
  if (!pairs.is_array()) {
    Debug::LogError(file + ": \"ignore\" must be a list of [layer, layer] pairs");
    return;
  }
  for (size_t i = 0; i < pairs.size(); ++i) {
    const std::string where = file + ": ignore[" + std::to_string(i) + "]";
    if (!pairs[i].is_array() || pairs[i].size() != 2) {
      Debug::LogError(where + ": expected a pair of layer names but got " + FieldCodecs::Describe(pairs[i]));
      continue;
    }
    // Both names are looked up before the test, so a pair with two bad names logs both.
    const int a = LayerOf(pairs[i][0], where);
    const int b = LayerOf(pairs[i][1], where);
    if (a >= 0 && b >= 0) SetIgnore(a, b, true);
  }
}
