/*
 * Plays each message as a sequence of four tweens on one window: widen, heighten, wait, narrow,
 * flatten. Start measures the authored size and hides the object; Show turns that size into bar
 * ratios, and the sequence activates the object when it starts and hides it when it completes.
 * Running sequences are kept so that OnDestroy can kill them, because their callbacks capture
 * `this`.
 */
#include "game_flow/PopupWindow.h"

#include "game_common/PlayerOptions.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace App::GameScene::UI {

void PopupWindow::Describe(TypeBuilder<PopupWindow>& t) {
  t.Field("_canvasGroup", &PopupWindow::_canvasGroup)
      .Field("_window", &PopupWindow::_window)
      .Field("_message", &PopupWindow::_message);
}

void PopupWindow::Start() {
  // Has to run before the first Show: with the size still zero, both bar ratios would be 1 and the
  // window would not open from a bar.
  if (_window) _orgSize = {_window->rect().width, _window->rect().height};
  if (!_window || !_canvasGroup || !_message) {
    Debug::LogError("PopupWindow on '" + name() + "' lacks its window, canvas group or message");
  } else if (_orgSize.x <= 0.0f || _orgSize.y <= 0.0f) {
    Debug::LogError("PopupWindow on '" + name() + "' has a window without width or height");
  }
  gameObject().SetActive(false);
}

void PopupWindow::OnDestroy() {
  for (const std::shared_ptr<Sequence>& sequence : _sequences) sequence->Kill();
}

// A side of 200 gives 8 / 200 = 0.04; a side of zero gives 1 instead of a division by zero.
float PopupWindow::BarRatio(float side) { return side > 0.0f ? MinimumSpan / side : 1.0f; }

Component* PopupWindow::TweenHost() {
  Transform* parent = transform().parent();
  return parent ? static_cast<Component*>(parent) : this;
}

void PopupWindow::SetWindowScale(float x, float y) {
  if (_window) _window->transform().SetLocalScale({x, y, 1.0f});
}

// Keeps the current x scale, so the window flattens at the width the narrowing left.
void PopupWindow::SetWindowHeightScale(float y) {
  if (_window) SetWindowScale(_window->transform().localScale().x, y);
}

void PopupWindow::SetAlpha(float alpha) {
  if (_canvasGroup) _canvasGroup->SetAlpha(alpha);
}

void PopupWindow::Show(int size, const std::string& message, float duration) {
  if (!_window || !_canvasGroup || !_message) return;
  _message->SetFontSize(size);
  _message->SetText(message);
  const float thinHeight = BarRatio(_orgSize.y);
  const float thinWidth = BarRatio(_orgSize.x);
  Component* host = TweenHost();
  std::shared_ptr<Tween> widen = Tween::Float(host, 0.0f, 1.0f, 0.5f, [this, thinHeight](float s) {
    SetAlpha(s);
    SetWindowScale(s, thinHeight);
  });
  std::shared_ptr<Tween> heighten = Tween::Float(host, thinHeight, 1.0f, 0.2f, [this](float s) { SetWindowScale(1.0f, s); });
  // Reduced motion: the window opens without bouncing.
  heighten->SetEase(App::Libs::PlayerOptions::ReducedMotion() ? Ease::OutQuad : Ease::OutBounce);
  std::shared_ptr<Tween> narrow = Tween::Float(host, 1.0f, thinWidth, 0.5f, [this](float s) { SetWindowScale(s, 1.0f); });
  narrow->SetEase(Ease::InCirc);
  std::shared_ptr<Tween> flatten = Tween::Float(host, 1.0f, 0.0f, 0.3f, [this](float s) {
    SetAlpha(s);
    SetWindowHeightScale(s);
  });
  std::shared_ptr<Sequence> sequence = Sequence::Create(host);
  // The tweens add 0.5 + 0.2 + 0.5 + 0.3 = 1.5 seconds to `duration`, so a duration of 1 takes 2.5
  // in all.
  sequence->Append(widen).Append(heighten).AppendInterval(duration).Append(narrow).Append(flatten);
  // Sets the starting pose before activating, so the window does not appear in the pose the last
  // showing left.
  sequence->OnStart([this, thinHeight] {
    SetAlpha(0.0f);
    SetWindowScale(0.0f, thinHeight);
    gameObject().SetActive(true);
  });
  sequence->OnComplete([this] { gameObject().SetActive(false); });
  // Drops ended sequences here, so the list does not grow with every message.
  std::erase_if(_sequences, [](const std::shared_ptr<Sequence>& s) { return !s->IsActive(); });
  _sequences.push_back(std::move(sequence));
}

}  // namespace App::GameScene::UI
