/*
 * Converts a texel rectangle counted from the bottom-left into texture coordinates, dividing by
 * the texture's size at each call.
 */
#include "platform/ui/Sprite.h"

#include "platform/render/Texture.h"

namespace {
Rect WholeTexture(const Texture* texture) {
  if (!texture) return {};
  return {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}
}  // namespace

// Reads the size from the member, as the parameter is empty after the move; this needs _texture
// declared before _rect.
Sprite::Sprite(std::shared_ptr<Texture> texture) : _texture(std::move(texture)), _rect(WholeTexture(_texture.get())) {}

Sprite::Sprite(std::shared_ptr<Texture> texture, const Rect& texels) : _texture(std::move(texture)), _rect(texels) {}

// Texture rows run top to bottom, so v grows downwards.
glm::vec2 Sprite::uvBottomLeft() const {
  if (!_texture || _texture->width() <= 0 || _texture->height() <= 0) return {0.0f, 1.0f};
  // In a texture 64 high, a part with y 16 and height 16 has v 0.75 at its bottom and 0.5 at its
  // top.
  return {_rect.x / static_cast<float>(_texture->width()), 1.0f - _rect.y / static_cast<float>(_texture->height())};
}

glm::vec2 Sprite::uvTopRight() const {
  if (!_texture || _texture->width() <= 0 || _texture->height() <= 0) return {1.0f, 0.0f};
  return {(_rect.x + _rect.width) / static_cast<float>(_texture->width()),
          1.0f - (_rect.y + _rect.height) / static_cast<float>(_texture->height())};
}
