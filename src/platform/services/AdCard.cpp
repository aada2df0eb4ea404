/*
 * Builds the full-screen card and switches it from countdown to close button once its time has
 * come. Show fixes the closing time, builds the objects and refreshes them once; Update then
 * repeats that refresh from the clock. The card doesn't end itself: its button calls
 * AdsMediation::Close, which destroys the card's object and raises the hidden event.
 */
#include "platform/services/AdCard.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/AdCanvas.h"
#include "platform/services/AdsMediation.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Services::Ads {
namespace {

using AdCanvas::Fill;
using AdCanvas::Label;
using AdCanvas::Panel;
using AdCanvas::Rect;

// Shifts the first character by the distance between the ASCII cases, so it must be a letter from
// a to z: "rewarded" becomes "Rewarded". An empty word is returned as it is.
std::string Capitalised(std::string word) {
  if (!word.empty()) word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

}  // namespace

AdCard* AdCard::Show(const std::string& formatName, float closableAfterSeconds) {
  AdCard* card = AdCanvas::CreateRoot("AdCard", kSortingOrder, 0.0f)->AddComponent<AdCard>();
  card->_closableAt = Time::unscaledTime() + closableAfterSeconds;
  card->Build(formatName);
  // Without this first refresh the close button would be active, and the countdown blank, until
  // the next update.
  card->Update();
  return card;
}

void AdCard::Build(const std::string& formatName) {
  GameObject& root = gameObject();
  Panel(*Fill("Backdrop", root), {0.10f, 0.11f, 0.16f, 1.0f}, 0.0f);
  RectTransform* card = Rect("Card", root, {0.5f, 0.5f}, {860.0f, 1180.0f}, {0.0f, -40.0f});
  Panel(*card, {0.96f, 0.95f, 0.91f, 1.0f}, 48.0f);
  Label(*Rect("Title", card->gameObject(), {0.5f, 1.0f}, {760.0f, 120.0f}, {0.0f, -110.0f}), "Advertisement", 72,
        {0.13f, 0.14f, 0.2f, 1.0f}, FontStyle::Bold);
  Label(*Rect("Kind", card->gameObject(), {0.5f, 0.5f}, {760.0f, 300.0f}, {0.0f, 60.0f}),
        Capitalised(formatName) + " ad\n\nThe game goes on\nwhen this closes.", 48, {0.3f, 0.32f, 0.4f, 1.0f},
        FontStyle::Normal);
  _countdown = Label(*Rect("Countdown", root, {1.0f, 1.0f}, {420.0f, 100.0f}, {-230.0f, -90.0f}), "", 44,
                     {0.85f, 0.87f, 0.92f, 1.0f}, FontStyle::Normal);
  RectTransform* close = Rect("CloseButton", root, {1.0f, 1.0f}, {130.0f, 130.0f}, {-95.0f, -95.0f});
  // A radius of 65 is half of the 130 side, which rounds the square into a circle.
  Panel(*close, {0.93f, 0.94f, 0.97f, 1.0f}, 65.0f);
  close->gameObject().AddComponent<Button>()->clicked().AddListener([] { AdsMediation::Close(); });
  Label(*Fill("Label", close->gameObject()), "\u2715", 64, {0.13f, 0.14f, 0.2f, 1.0f}, FontStyle::Bold);
  _close = &close->gameObject();
}

// Measured in unscaled time, so slowing or pausing the game doesn't hold the card up. Once the
// moment has passed the result stays at 0.
float AdCard::SecondsUntilClosable() const { return std::max(0.0f, _closableAt - Time::unscaledTime()); }

bool AdCard::IsClosable() const { return SecondsUntilClosable() <= 0.0f; }

void AdCard::Update() {
  const bool closable = IsClosable();
  if (_close) _close->SetActive(closable);
  if (_countdown) {
    // The countdown and the button share the top right corner, so exactly one of them is active at
    // a time.
    _countdown->gameObject().SetActive(!closable);
    // Rounding up keeps the number from reaching 0 early: 2.1 seconds left reads "Close in 3".
    _countdown->SetText("Close in " + std::to_string(static_cast<int>(std::ceil(SecondsUntilClosable()))));
  }
}

}  // namespace Services::Ads
