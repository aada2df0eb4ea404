/*
 * Shows a segmented gauge whose visibility hangs on one countdown. Show sets the countdown and the
 * segments; Update fades in while time remains, then fades out and deactivates the object, which
 * Show must activate again.
 */
#include "game_flow/PowerIndicator.h"

#include <algorithm>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace App::GameScene::UI {

using Libs::BulletPower;

void PowerIndicator::Describe(TypeBuilder<PowerIndicator>& t) {
  t.Field("_canvasGroup", &PowerIndicator::_canvasGroup).Field("_values", &PowerIndicator::_values);
}

void PowerIndicator::Start() { SetAlpha(0.0f); }

void PowerIndicator::SetAlpha(float alpha) {
  if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

void PowerIndicator::Show(BulletPower power) {
  const BulletPower previous = _currentPower;
  _currentPower = power;
  if (power == BulletPower::None) {
    _displayTime = 0.0f;
    return;
  }
  _displayTime = DisplaySeconds;
  // Repeating the same power only renews the display time; the segments are already right.
  if (power != previous) UpdateGauge(power);
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void PowerIndicator::UpdateGauge(BulletPower power) {
  const int level = static_cast<int>(power);
  for (size_t i = 0; i < _values.size(); ++i) {
    // The level is the index of the last lit segment, so level 2 lights segments 0, 1 and 2.
    if (_values[i]) _values[i]->SetActive(static_cast<int>(i) <= level);
  }
}

void PowerIndicator::Update() {
  const float alpha = _canvasGroup ? _canvasGroup->alpha() : 0.0f;
  if (_displayTime > 0.0f) {
    SetAlpha(std::min(1.0f, alpha + FadeInPerSecond * Time::deltaTime()));
    // The fade-in, about 0.125 s from fully clear, counts as part of the display time.
    _displayTime -= Time::deltaTime();
    return;
  }
  const float faded = std::max(0.0f, alpha - FadeOutPerSecond * Time::deltaTime());
  SetAlpha(faded);
  if (faded <= 0.0f) gameObject().SetActive(false);
}

}  // namespace App::GameScene::UI
