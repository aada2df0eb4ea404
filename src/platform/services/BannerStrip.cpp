/*
 * Builds the banner's canvas, panel and label in code and lets the background colour be changed
 * while it is shown.
 */
#include "platform/services/BannerStrip.h"

#include "platform/core/GameObject.h"
#include "platform/services/AdCanvas.h"
#include "platform/services/AdsMediation.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Services::Ads {

// The edge value serves as anchor and pivot height alike: 1 pins the strip's top to the top of the
// screen, 0 its foot to the bottom. Anchors from x 0 to 1 span the full width, hence the zero
// width in the size.
BannerStrip* BannerStrip::Show(BannerPosition position, glm::vec4 background) {
  // Between width and height, so a squat tablet does not get a banner as tall as a wide phone's.
  GameObject* root = AdCanvas::CreateRoot("BannerStrip", kSortingOrder, 0.5f);
  BannerStrip* strip = root->AddComponent<BannerStrip>();
  const float edge = position == BannerPosition::TopCenter ? 1.0f : 0.0f;
  RectTransform* rect = AdCanvas::Rect("Strip", *root, {0.5f, edge}, {0.0f, kHeight}, {0.0f, 0.0f});
  rect->SetAnchorMin({0.0f, edge});
  rect->SetAnchorMax({1.0f, edge});
  rect->SetPivot({0.5f, edge});
  strip->_background = AdCanvas::Panel(*rect, background, 0.0f);
  strip->_background->SetRaycastTarget(false);
  AdCanvas::Label(*AdCanvas::Fill("Label", rect->gameObject()), "Advertisement", 44, {0.8f, 0.82f, 0.86f, 1.0f},
                  FontStyle::Normal);
  return strip;
}

void BannerStrip::SetBackground(glm::vec4 color) {
  // Does nothing when the reference no longer yields an image.
  if (Image* image = _background.get()) image->SetColor(color);
}

}  // namespace Services::Ads
