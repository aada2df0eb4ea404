#pragma once
// A UI picture: a sprite stretched over its rectangle, or without a sprite a built-in shape in its
// colour (a plain rectangle, a rounded rectangle, a circle or ellipse). A Filled image shows only
// the fillAmount part of itself from its fill origin (0 left or bottom, 1 right or top): gauges.
#include <memory>
#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiQuad.h"

class Sprite;

class Image final : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };
  enum class Shape { Rectangle, RoundedRectangle, Circle };
  static void Describe(TypeBuilder<Image>& t);

  const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite);
  Shape shape() const { return _shape; }
  void SetShape(Shape shape) { SetDirtying(_shape, shape); }
  float cornerRadius() const { return _cornerRadius; }
  void SetCornerRadius(float radius) { SetDirtying(_cornerRadius, radius); }
  Type type() const { return _type; }
  void SetType(Type type) { SetDirtying(_type, type); }
  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { SetDirtying(_fillMethod, method); }
  int fillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { SetDirtying(_fillOrigin, origin); }
  float fillAmount() const { return _fillAmount; }
  // Kept within 0..1.
  void SetFillAmount(float amount);

  std::shared_ptr<const Texture> mainTexture() const override;

 protected:
  void OnPopulateMesh(std::vector<UIVertex>& out, const MeshContext& context) override;

 private:
  std::vector<UiQuad> ShapeQuads(const Rect& rect) const;
  Rect FillRect(const Rect& rect) const;

  std::shared_ptr<Sprite> _sprite;
  Shape _shape = Shape::Rectangle;
  float _cornerRadius = 16.0f;
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  int _fillOrigin = 0;
  float _fillAmount = 1.0f;
};

NOZZLE_ENUM_NAMES(Image::Type, {Image::Type::Simple, "Simple"}, {Image::Type::Filled, "Filled"});
NOZZLE_ENUM_NAMES(Image::FillMethod, {Image::FillMethod::Horizontal, "Horizontal"},
                  {Image::FillMethod::Vertical, "Vertical"});
NOZZLE_ENUM_NAMES(Image::Shape, {Image::Shape::Rectangle, "Rectangle"},
                  {Image::Shape::RoundedRectangle, "RoundedRectangle"}, {Image::Shape::Circle, "Circle"});
