#pragma once
// What a shown banner looks like here: a strip across the foot (or the top) of the screen on the
// banner's background colour, saying "Advertisement". It sits over the game like a real banner,
// but lets taps through: there is no advertiser's page behind it to open. Built in code while
// its banner is shown.
#include <glm/vec4.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Image;

namespace Services::Ads {

enum class BannerPosition;

class BannerStrip final : public Behaviour {
 public:
  static constexpr int kSortingOrder = 1500;  // over the game and its fader, under a full-screen ad
  static constexpr float kHeight = 150.0f;    // of a 1080 x 1920 screen: 50 points of a phone

  static BannerStrip* Show(BannerPosition position, glm::vec4 background);
  void SetBackground(glm::vec4 color);

 private:
  Ref<Image> _background;
};

}  // namespace Services::Ads
