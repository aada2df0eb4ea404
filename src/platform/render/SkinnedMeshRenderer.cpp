/*
 * Keeps one weight per blend shape of the chosen mesh and turns them into a morphed copy when
 * drawn. The weights array is brought into step with the mesh by FitWeights, on waking and again
 * from the setter and the bake if the sizes differ. Changes only clear a flag; drawnMesh then
 * hands out the shared rest mesh when nothing is weighted, or asks BakeMesh, which rebuilds the
 * copy at most once per change.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <algorithm>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/render/Primitives.h"

void SkinnedMeshRenderer::Awake() { FitWeights(); }

void SkinnedMeshRenderer::FitWeights() {
  const size_t count = static_cast<size_t>(blendShapeCount());
  if (_blendShapeWeights.size() > count) {
    Debug::LogError("SkinnedMeshRenderer on '" + name() + "': " + std::to_string(_blendShapeWeights.size()) +
                    " weights given but its mesh has " + std::to_string(count) + " blend shapes; the extra ones are dropped");
  }
  // A short list is padded with zeros: 3 weights on a 7-shape mesh gain 4 entries at rest.
  _blendShapeWeights.resize(count, 0.0f);
  for (float& w : _blendShapeWeights) w = std::clamp(w, 0.0f, kMaxWeight);
  _bakedIsCurrent = false;
}

void SkinnedMeshRenderer::SetMesh(PrimitiveType type) {
  _mesh = type;
  _blendShapeWeights.assign(static_cast<size_t>(blendShapeCount()), 0.0f);
  // The old bake holds the previous mesh's UVs, which BakeMesh copies only into a fresh object, so
  // it must go and not just be marked stale.
  _baked.reset();
  _bakedIsCurrent = false;
}

std::shared_ptr<const Mesh> SkinnedMeshRenderer::sharedMesh() const { return Primitives::Get(_mesh); }

int SkinnedMeshRenderer::blendShapeCount() const { return sharedMesh()->blendShapeCount(); }

int SkinnedMeshRenderer::GetBlendShapeIndex(std::string_view name) const {
  return sharedMesh()->GetBlendShapeIndex(name);
}

std::string SkinnedMeshRenderer::GetBlendShapeName(int index) const {
  if (!CheckIndex(index, "GetBlendShapeName")) return {};
  return sharedMesh()->blendShapes[static_cast<size_t>(index)].name;
}

bool SkinnedMeshRenderer::CheckIndex(int index, const char* operation) const {
  if (index >= 0 && index < blendShapeCount()) return true;
  Debug::LogError(std::string(operation) + " on '" + name() + "': blend shape " + std::to_string(index) +
                  " does not exist; its mesh has " + std::to_string(blendShapeCount()));
  return false;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (!CheckIndex(index, "SetBlendShapeWeight")) return;
  if (_blendShapeWeights.size() != static_cast<size_t>(blendShapeCount())) FitWeights();
  float& slot = _blendShapeWeights[static_cast<size_t>(index)];
  const float clamped = std::clamp(weight, 0.0f, kMaxWeight);
  // Setting the same weight every frame costs no new bake.
  if (slot == clamped) return;
  slot = clamped;
  _bakedIsCurrent = false;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  if (!CheckIndex(index, "GetBlendShapeWeight")) return 0.0f;
  const size_t i = static_cast<size_t>(index);
  // A const getter cannot refit the array, so a missing entry reads as 0 and an out-of-range one
  // is clamped here.
  return i < _blendShapeWeights.size() ? std::clamp(_blendShapeWeights[i], 0.0f, kMaxWeight) : 0.0f;
}

std::shared_ptr<const Mesh> SkinnedMeshRenderer::BakeMesh() {
  if (_bakedIsCurrent && _baked) return _baked;
  if (_blendShapeWeights.size() != static_cast<size_t>(blendShapeCount())) FitWeights();
  const std::shared_ptr<const Mesh> rest = sharedMesh();
  if (!_baked) {
    _baked = std::make_shared<Mesh>();
    _baked->uvs = rest->uvs;
  }
  // Each bake starts again from the rest positions, otherwise offsets would pile up. The same
  // object is refilled, so pointers returned earlier see the new shape too.
  _baked->positions = rest->positions;
  for (size_t s = 0; s < rest->blendShapes.size(); ++s) {
    // A weight of 50 gives t = 0.5, so a delta of (0, 2, 0) moves its vertex by (0, 1, 0).
    const float t = _blendShapeWeights[s] / kMaxWeight;
    if (t <= 0.0f) continue;
    const std::vector<glm::vec3>& deltas = rest->blendShapes[s].deltas;
    for (size_t v = 0; v < _baked->positions.size() && v < deltas.size(); ++v) _baked->positions[v] += t * deltas[v];
  }
  _baked->RecalculateNormals();
  _bakedIsCurrent = true;
  return _baked;
}

std::shared_ptr<const Mesh> SkinnedMeshRenderer::drawnMesh() {
  // An empty list also counts as at rest.
  const bool atRest = std::all_of(_blendShapeWeights.begin(), _blendShapeWeights.end(), [](float w) { return w <= 0.0f; });
  return atRest ? sharedMesh() : BakeMesh();
}

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& t) {
  t.Inherit<Renderer>()
      .Field("_mesh", &SkinnedMeshRenderer::_mesh)
      .Field("_blendShapeWeights", &SkinnedMeshRenderer::_blendShapeWeights);
}
