#pragma once
// What a shown full-screen ad looks like here: a card over everything (the screen fader too)
// saying "Advertisement" and which kind it is, a countdown, and then a close button that closes
// the ad. It is built in code, lives while its ad is shown and is destroyed when it closes.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Text;
class GameObject;

namespace Services::Ads {

class AdCard final : public Behaviour {
 public:
  static constexpr int kSortingOrder = 2000;  // above the screen fader

  // A card for an ad of `formatName` ("interstitial", "rewarded") that can be closed after
  // `closableAfterSeconds` of real time.
  static AdCard* Show(const std::string& formatName, float closableAfterSeconds);

  bool IsClosable() const;
  float SecondsUntilClosable() const;
  // The close button (shown once the card is closable), for whoever taps it.
  GameObject* closeButton() const { return _close.get(); }

  void Update() override;

 private:
  void Build(const std::string& formatName);

  Ref<Text> _countdown;
  Ref<GameObject> _close;
  float _closableAt = 0.0f;
};

}  // namespace Services::Ads
