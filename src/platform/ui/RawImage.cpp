/*
 * Draws the texture as one quad, turning _uvRect's bottom-up fractions into top-down coordinates.
 */
#include "platform/ui/RawImage.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiQuad.h"

void RawImage::Describe(TypeBuilder<RawImage>& t) {
  t.Inherit<Graphic>().Field("_texture", &RawImage::_texture).Field("_uvRect", &RawImage::_uvRect);
}

void RawImage::OnPopulateMesh(std::vector<UIVertex>& out, const MeshContext& context) {
  // Texture rows run top to bottom, so v counts from the top.
  const glm::vec2 uvBottomLeft(_uvRect.x, 1.0f - _uvRect.y);
  // The upper half, (0, 0.5, 1, 0.5), gets v 0.5 at its bottom edge and 0 at its top.
  const glm::vec2 uvTopRight(_uvRect.x + _uvRect.z, 1.0f - (_uvRect.y + _uvRect.w));
  UiQuad::Covering(context.rect, uvBottomLeft, uvTopRight).AppendTo(out, ToColor32(_color));
}
