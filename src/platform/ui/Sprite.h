#pragma once
// A picture for UI images: a texture, or a part of one. Loaded from PNG files (kind "sprite"),
// sharing the texture with any other user of the same file.
#include <memory>

#include "platform/assets/Asset.h"
#include "platform/ui/Rect.h"

class Texture;

class Sprite final : public Asset {
 public:
  static constexpr const char* kAssetKind = "sprite";

  // The whole texture.
  explicit Sprite(std::shared_ptr<Texture> texture);
  // A part of it, in texels from its bottom-left corner.
  Sprite(std::shared_ptr<Texture> texture, const Rect& texels);

  const std::shared_ptr<Texture>& texture() const { return _texture; }
  const Rect& rect() const { return _rect; }
  // Texture coordinates of the part's bottom-left and top-right corners.
  glm::vec2 uvBottomLeft() const;
  glm::vec2 uvTopRight() const;

 private:
  std::shared_ptr<Texture> _texture;
  Rect _rect;
};
