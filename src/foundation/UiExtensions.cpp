/*
 * Colour edits read the current colour, replace some channels and write it back through SetColor,
 * while size edits go to the rectangle one axis at a time.
 */
#include "foundation/UiExtensions.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace Quillbase::Extensions {

void ModifyAlpha(Graphic& image, float alpha) {
  glm::vec4 color = image.color();
  color.a = alpha;
  image.SetColor(color);
}

// Any tint is lost: (1, 0, 0, 0.5) with bright 0.8 becomes (0.8, 0.8, 0.8, 0.5).
void ModifyBrightness(Graphic& image, float bright) {
  const glm::vec4 color = image.color();
  image.SetColor({bright, bright, bright, color.a});
}

void ModifyWidth(RectTransform& rect, float width) {
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
}

void ModifyHeight(RectTransform& rect, float height) {
  rect.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

}  // namespace Quillbase::Extensions
