#pragma once
// Draws a mesh whose blend shapes are mixed in by weight, 0 (rest) to 100 (full offset). The
// morph is done on the CPU when a weight changes; the meshes are small.
//   {"type": "SkinnedMeshRenderer", "_mesh": "Bag", "_blendShapeWeights": [0, 0, 0, 0, 0, 0, 50]}
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/PrimitiveType.h"
#include "platform/render/Renderer.h"

class SkinnedMeshRenderer final : public Renderer {
 public:
  static constexpr float kMaxWeight = 100.0f;

  void Awake() override;

  PrimitiveType meshType() const { return _mesh; }
  // Switches the mesh; every weight goes back to 0.
  void SetMesh(PrimitiveType type);
  std::shared_ptr<const Mesh> sharedMesh() const;

  int blendShapeCount() const;
  // -1 when the mesh has no shape of that name.
  int GetBlendShapeIndex(std::string_view name) const;
  std::string GetBlendShapeName(int index) const;
  // Weights are clamped to 0..100; an index outside the mesh's shapes is logged and ignored.
  void SetBlendShapeWeight(int index, float weight);
  float GetBlendShapeWeight(int index) const;

  // The rest mesh with the weighted shapes added and the face normals recomputed.
  std::shared_ptr<const Mesh> BakeMesh();
  std::shared_ptr<const Mesh> drawnMesh() override;

  static void Describe(TypeBuilder<SkinnedMeshRenderer>& t);

 private:
  bool CheckIndex(int index, const char* operation) const;
  void FitWeights();

  PrimitiveType _mesh = PrimitiveType::Bag;
  std::vector<float> _blendShapeWeights;
  std::shared_ptr<Mesh> _baked;
  bool _bakedIsCurrent = false;
};
