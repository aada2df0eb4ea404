/*
 * Turns a sprite or a built-in shape into textured quads. OnPopulateMesh takes the quads from
 * ShapeQuads and, for a Filled image, cuts each to FillRect before appending it in the image's
 * colour. mainTexture and ShapeQuads must branch on the same conditions, since the coordinates
 * made by one are meant for the texture returned by the other.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "platform/assets/TypeRegistry.h"
#include "platform/render/Texture.h"
#include "platform/ui/DiscTexture.h"
#include "platform/ui/Sprite.h"

void Image::Describe(TypeBuilder<Image>& t) {
  t.Inherit<Graphic>()
      .Field("_sprite", &Image::_sprite)
      .Field("_shape", &Image::_shape)
      .Field("_cornerRadius", &Image::_cornerRadius)
      .Field("_type", &Image::_type)
      .Field("_fillMethod", &Image::_fillMethod)
      .Field("_fillOrigin", &Image::_fillOrigin)
      .Field("_fillAmount", &Image::_fillAmount);
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) { SetDirtying(_sprite, sprite); }

// Clamped before the comparison, so asking for 1.5 on a full image does not dirty the mesh.
void Image::SetFillAmount(float amount) { SetDirtying(_fillAmount, std::clamp(amount, 0.0f, 1.0f)); }

std::shared_ptr<const Texture> Image::mainTexture() const {
  if (_sprite) return _sprite->texture();
  return _shape == Shape::Rectangle ? nullptr : DiscTexture();
}

std::vector<UiQuad> Image::ShapeQuads(const Rect& rect) const {
  if (_sprite) return {UiQuad::Covering(rect, _sprite->uvBottomLeft(), _sprite->uvTopRight())};
  const UiQuad whole = UiQuad::Covering(rect, {0.0f, 1.0f}, {1.0f, 0.0f});
  if (_shape == Shape::Circle) return {whole};
  if (_shape == Shape::Rectangle) return {{whole.min, whole.max, {0.5f, 0.5f}, {0.5f, 0.5f}}};
  // Rounded: three columns by three rows; the corners take the disc's quarters, the rest its middle.
  const glm::vec2 size = whole.max - whole.min;
  // A corner takes at most half the shorter side: at 100 by 40 a radius of 30 becomes 20, and the
  // rows then fall at 0, 20, 20 and 40.
  const float radius = std::clamp(_cornerRadius, 0.0f, std::min(size.x, size.y) * 0.5f);
  const float xs[4] = {whole.min.x, whole.min.x + radius, whole.max.x - radius, whole.max.x};
  const float ys[4] = {whole.min.y, whole.min.y + radius, whole.max.y - radius, whole.max.y};
  // The repeated 0.5 gives the middle column a single texture coordinate, so it stretches the
  // disc's centre while the corners keep their curve.
  const float us[4] = {0.0f, 0.5f, 0.5f, 1.0f};
  const float vs[4] = {1.0f, 0.5f, 0.5f, 0.0f};
  std::vector<UiQuad> quads;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Skips cells without area, such as the middle row when the radius is half the height.
      if (xs[col] >= xs[col + 1] || ys[row] >= ys[row + 1]) continue;
      quads.push_back({{xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}});
    }
  }
  return quads;
}

Rect Image::FillRect(const Rect& rect) const {
  const int axis = _fillMethod == FillMethod::Horizontal ? 0 : 1;
  // Sorts the edges so that a rectangle of negative size fills the same way: x 100 with width -40
  // spans 60 to 100, and a quarter from origin 0 shows 60 to 70.
  glm::vec2 low = glm::min(rect.min(), rect.max());
  glm::vec2 high = glm::max(rect.min(), rect.max());
  const float filled = (high[axis] - low[axis]) * std::clamp(_fillAmount, 0.0f, 1.0f);
  if (_fillOrigin == 1) {
    low[axis] = high[axis] - filled;
  } else {
    high[axis] = low[axis] + filled;
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

void Image::OnPopulateMesh(std::vector<UIVertex>& out, const MeshContext& context) {
  const glm::u8vec4 color = ToColor32(_color);
  const Rect fill = FillRect(context.rect);
  // Each quad is a copy that ClipTo can cut; one it answers false for adds no vertices.
  for (UiQuad quad : ShapeQuads(context.rect)) {
    if (_type == Type::Filled && !quad.ClipTo(fill)) continue;
    quad.AppendTo(out, color);
  }
}
