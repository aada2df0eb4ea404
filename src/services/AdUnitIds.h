#pragma once
// The ad unit identifiers from the build settings; an empty one switches that kind of ad off.
#include <string>

namespace App::Libs {

struct AdUnitIds {
  std::string Interstitial;
  std::string FooterBanner;
  std::string RewardedAd;
};

}  // namespace App::Libs
