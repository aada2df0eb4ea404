/*
 * Switches between running and paused: a lost pad in play saves the time scale and zeroes it, and
 * a release or menu button restores it. Update has to keep running at time scale 0, since it is
 * what ends the pause.
 */
#include "game_flow/PadPause.h"

#include "game_flow/UiController.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace App::GameScene::Controllers {

namespace {
using B = ControlSample::Button;
constexpr uint8_t kResumingButtons = B::Back | B::Menu | B::Up | B::Down | B::Left | B::Right;
}  // namespace

PadPause::~PadPause() {
  if (_paused) Time::SetTimeScale(_timeScale);
}

void PadPause::Update(bool inPlay, UiController* hud) {
  const ControlSample& controls = Input::controls();
  // Recorded before the early returns, so the release test below compares with the frame before.
  const bool wasHeld = _wasHeld;
  _wasHeld = controls.hold;
  if (!_paused) {
    if (!inPlay || !controls.padLost) return;
    _paused = true;
    _timeScale = Time::timeScale();
    Time::SetTimeScale(0.0f);
    if (hud) hud->ShowPausePanel(true);
    return;
  }
  const bool resume = Input::GetMouseButtonUp(0) || (wasHeld && !controls.hold) ||
                      (controls.pressed & kResumingButtons) != 0 || (controls.Pressed(B::Confirm) && !controls.hold);
  if (!resume) return;
  _paused = false;
  Time::SetTimeScale(_timeScale);
  if (hud) hud->ShowPausePanel(false);
}

}  // namespace App::GameScene::Controllers
