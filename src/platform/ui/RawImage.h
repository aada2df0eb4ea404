#pragma once
// A texture drawn over its rectangle, tinted by its colour; video frames and render targets.
// uvRect picks the part shown: (x, y, width, height) in texture fractions from the bottom-left.
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/ui/Graphic.h"

class RawImage final : public Graphic {
 public:
  static void Describe(TypeBuilder<RawImage>& t);

  const std::shared_ptr<Texture>& texture() const { return _texture; }
  void SetTexture(std::shared_ptr<Texture> texture) { SetDirtying(_texture, texture); }
  const glm::vec4& uvRect() const { return _uvRect; }
  void SetUvRect(const glm::vec4& uvRect) { SetDirtying(_uvRect, uvRect); }

  std::shared_ptr<const Texture> mainTexture() const override { return _texture; }

 protected:
  void OnPopulateMesh(std::vector<UIVertex>& out, const MeshContext& context) override;

 private:
  std::shared_ptr<Texture> _texture;
  glm::vec4 _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};
