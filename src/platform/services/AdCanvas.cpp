/*
 * Assembles UI objects in code, from the root down. A root carries the scaler and the canvas,
 * rectangles are created as children of a given object, and an image or a text is then added to a
 * rectangle's own object. The functions keep no state and return plain pointers for the caller to
 * adjust or hold on to.
 */
#include "platform/services/AdCanvas.h"

#include "platform/core/Objects.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Services::Ads::AdCanvas {
namespace {
constexpr glm::vec2 kReference{1080.0f, 1920.0f};
}  // namespace

GameObject* CreateRoot(const std::string& name, int sortingOrder, float matchWidthOrHeight) {
  GameObject* root = GameObject::Create(name);
  DontDestroyOnLoad(root);
  root->AddComponent<RectTransform>();
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution(kReference);
  scaler->SetMatchWidthOrHeight(matchWidthOrHeight);
  root->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
  return root;
}

RectTransform* Rect(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  auto* rect = go->AddComponent<RectTransform>();
  // Equal minimum and maximum anchors make the size delta the rectangle's actual size, whatever
  // the parent measures.
  rect->SetAnchorMin(anchor);
  rect->SetAnchorMax(anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(offset);
  return rect;
}

RectTransform* Fill(const std::string& name, GameObject& parent) {
  RectTransform* rect = Rect(name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  // With the anchors spread to opposite corners, the zero size delta left by Rect now means no
  // difference from the parent's size, so the rectangle follows the parent when it resizes.
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  return rect;
}

Image* Panel(RectTransform& rect, glm::vec4 color, float cornerRadius) {
  auto* image = rect.gameObject().AddComponent<Image>();
  image->SetColor(color);
  image->SetRaycastTarget(true);
  // A radius of 0 leaves the image's shape untouched.
  if (cornerRadius > 0.0f) {
    image->SetShape(Image::Shape::RoundedRectangle);
    image->SetCornerRadius(cornerRadius);
  }
  return image;
}

Text* Label(RectTransform& rect, const std::string& text, int size, glm::vec4 color, FontStyle style) {
  auto* label = rect.gameObject().AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetFontStyle(style);
  label->SetAlignment(TextAnchor::MiddleCenter);
  // Lets a tap on the text reach the panel behind it, which the close button's label relies on.
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace Services::Ads::AdCanvas
