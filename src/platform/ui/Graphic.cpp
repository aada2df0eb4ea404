/*
 * Builds a graphic's vertices in two cached stages: Mesh makes them in the graphic's own space
 * through OnPopulateMesh and the active effects, and ScreenVertices places and tints them for
 * drawing. The build counter links the stages, so a rebuilt mesh renews the screen vertices even
 * when placement and tint stay the same. Both return references to members that a later rebuild
 * overwrites.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/RectTransform.h"

glm::u8vec4 ToColor32(const glm::vec4& color) {
  glm::u8vec4 out;
  // Clamped before scaling, so an overbright 1.2 becomes 255 instead of wrapping round as 306
  // would in a byte.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(std::lround(std::clamp(color[i], 0.0f, 1.0f) * 255.0f));
  return out;
}

void Graphic::Describe(TypeBuilder<Graphic>& t) {
  t.Field("_color", &Graphic::_color).Field("_raycastTarget", &Graphic::_raycastTarget);
}

void Graphic::SetColor(const glm::vec4& color) { SetDirtying(_color, color); }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

const std::vector<UIVertex>& Graphic::Mesh(const MeshContext& context) {
  if (_meshDirty || context.rect != _builtRect || context.pixelsPerUnit != _builtPixelsPerUnit ||
      MeshOutdated(context)) {
    RebuildMesh(context);
  }
  return _mesh;
}

void Graphic::RebuildMesh(const MeshContext& context) {
  _mesh.clear();
  OnPopulateMesh(_mesh, context);
  for (BaseMeshEffect* effect : gameObject().GetComponents<BaseMeshEffect>()) {
    if (effect->IsActive()) effect->ModifyMesh(_mesh);
  }
  _meshDirty = false;
  _builtRect = context.rect;
  _builtPixelsPerUnit = context.pixelsPerUnit;
  ++_meshBuilds;
}

const std::vector<Vertex2D>& Graphic::ScreenVertices(const UiPlacement& placement, float alpha,
                                                    const MeshContext& context) {
  const std::vector<UIVertex>& mesh = Mesh(context);
  const glm::vec4 tint = _transitionTint * glm::vec4(1.0f, 1.0f, 1.0f, alpha);
  // The first call never matches: Mesh has built at least once by then, while _screenBuild still
  // holds 0.
  if (_screenBuild == _meshBuilds && _screenMatrix == placement.toScreen && _screenTint == tint) return _screen;
  _screen.resize(mesh.size());
  for (size_t i = 0; i < mesh.size(); ++i) {
    const UIVertex& v = mesh[i];
    _screen[i] = {placement.ToScreen(glm::vec2(v.position)), v.uv0, glm::vec4(v.color) / 255.0f * tint};
  }
  // One counter shared by all graphics, so equal revisions mean the same vertices.
  static uint64_t revisions = 0;
  _screenRevision = ++revisions;
  _screenBuild = _meshBuilds;
  _screenMatrix = placement.toScreen;
  _screenTint = tint;
  return _screen;
}
