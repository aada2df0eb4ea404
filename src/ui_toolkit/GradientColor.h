#pragma once
// Tints a UI graphic's vertices with a vertical gradient (bottom to top colour) multiplied by a
// horizontal one (left to right). On texts it can restart the gradient on every character, so each
// letter carries all of it. With all four colours white the graphic is unchanged.
#include <vector>

#include <glm/vec4.hpp>

#include "platform/ui/BaseMeshEffect.h"

template <class T>
class TypeBuilder;

namespace Quillbox::Effects {

class GradientColor final : public BaseMeshEffect {
 public:
  static constexpr int TextVert = 6;  // vertices per character quad

  const glm::vec4& ColorTop() const { return colorTop; }
  void SetColorTop(const glm::vec4& color) { SetChanged(colorTop, color); }
  const glm::vec4& ColorBottom() const { return colorBottom; }
  void SetColorBottom(const glm::vec4& color) { SetChanged(colorBottom, color); }
  const glm::vec4& ColorLeft() const { return colorLeft; }
  void SetColorLeft(const glm::vec4& color) { SetChanged(colorLeft, color); }
  const glm::vec4& ColorRight() const { return colorRight; }
  void SetColorRight(const glm::vec4& color) { SetChanged(colorRight, color); }
  float GradientOffsetVertical() const { return gradientOffsetVertical; }
  // Kept within -1..1.
  void SetGradientOffsetVertical(float offset);
  float GradientOffsetHorizontal() const { return gradientOffsetHorizontal; }
  void SetGradientOffsetHorizontal(float offset);
  bool SplitTextGradient() const { return splitTextGradient; }
  void SetSplitTextGradient(bool split) { SetChanged(splitTextGradient, split); }

  void ModifyMesh(std::vector<UIVertex>& vertices) override;
  void ModVertices(std::vector<UIVertex>* vertices) const;

  static void Describe(TypeBuilder<GradientColor>& t);

 private:
  struct Box {
    float minX, minY, width, height;
  };
  static Box BoxOf(const std::vector<UIVertex>& vertices, size_t begin, size_t end);
  glm::vec4 TintAt(const UIVertex& vertex, const Box& box) const;
  template <class V>
  void SetChanged(V& field, const V& value) {
    if (field == value) return;
    field = value;
    Actualizar();
  }
  // Has the graphic rebuild its mesh, and so rerun the effect.
  void Actualizar();

  glm::vec4 colorTop{1.0f};
  glm::vec4 colorBottom{1.0f};
  glm::vec4 colorLeft{1.0f};
  glm::vec4 colorRight{1.0f};
  float gradientOffsetVertical = 0.0f;
  float gradientOffsetHorizontal = 0.0f;
  bool splitTextGradient = false;
};

}  // namespace Quillbox::Effects
