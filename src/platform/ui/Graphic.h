#pragma once
// Base of everything a canvas draws (Image, RawImage, Text). A graphic keeps its mesh and its
// screen vertices between frames and rebuilds them only when something they depend on changed:
// its content (the setters mark it dirty), its rectangle, the canvas scale, its placement, its
// alpha or its transition tint. Mesh effects on the same object rewrite the mesh after each build.
#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/MeshContext.h"
#include "platform/ui/UIVertex.h"
#include "platform/ui/UiPlacement.h"

class RectTransform;
class Texture;
template <class T>
class TypeBuilder;

class Graphic : public Behaviour {
 public:
  static void Describe(TypeBuilder<Graphic>& t);

  const glm::vec4& color() const { return _color; }
  void SetColor(const glm::vec4& color);
  // Whether pointer events can hit it.
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool on) { _raycastTarget = on; }
  RectTransform* rectTransform() const;

  // Forces the next draw to rebuild the mesh (and rerun the mesh effects).
  void SetVerticesDirty() { _meshDirty = true; }
  // A colour multiplied in when drawing, without a rebuild; selectables show their state with it.
  const glm::vec4& transitionTint() const { return _transitionTint; }
  void SetTransitionTint(const glm::vec4& tint) { _transitionTint = tint; }

  // Null draws plain colour.
  virtual std::shared_ptr<const Texture> mainTexture() const { return nullptr; }
  // The texture's alpha is coverage (glyphs).
  virtual bool coverageTexture() const { return false; }

  // The mesh in its own space, rebuilt when needed.
  const std::vector<UIVertex>& Mesh(const MeshContext& context);
  // The mesh placed on the screen with the inherited alpha, as drawn.
  const std::vector<Vertex2D>& ScreenVertices(const UiPlacement& placement, float alpha, const MeshContext& context);
  // How many times the mesh has been built.
  uint64_t meshBuilds() const { return _meshBuilds; }
  // Changes, to a value no graphic had before, whenever the screen vertices are recomputed.
  uint64_t screenRevision() const { return _screenRevision; }

 protected:
  Graphic() = default;
  virtual void OnPopulateMesh(std::vector<UIVertex>& out, const MeshContext& context) = 0;
  // Whether the built mesh went stale for reasons outside the graphic (a text's glyph atlas moved).
  virtual bool MeshOutdated(const MeshContext&) const { return false; }
  // A setter's helper: stores the value and marks the mesh dirty when it changed.
  template <class V>
  void SetDirtying(V& field, const V& value) {
    if (field == value) return;
    field = value;
    _meshDirty = true;
  }

  glm::vec4 _color{1.0f};
  bool _raycastTarget = true;

 private:
  void RebuildMesh(const MeshContext& context);

  glm::vec4 _transitionTint{1.0f};
  std::vector<UIVertex> _mesh;
  bool _meshDirty = true;
  Rect _builtRect;
  float _builtPixelsPerUnit = 0.0f;
  uint64_t _meshBuilds = 0;

  std::vector<Vertex2D> _screen;
  uint64_t _screenBuild = 0;  // the mesh build the screen vertices came from
  glm::mat3 _screenMatrix{0.0f};
  glm::vec4 _screenTint{-1.0f};
  uint64_t _screenRevision = 0;
};
