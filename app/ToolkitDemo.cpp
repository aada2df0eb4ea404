/*
 * Drives a showcase of UI widgets with four endless coroutines that Start launches side by side,
 * next to a looping video. Numbers, gauge and finger run independently of each other. The dialog
 * is shared: the tour and the scene's button both go through OpenDialog, and its answer comes back
 * through ShowAnswer. Most widgets are optional references, and a missing one leaves its part idle
 * while the others go on.
 */
#include "ToolkitDemo.h"

#include <array>
#include <cmath>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"
#include "platform/render/Texture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "ui_toolkit/GaugeBar.h"
#include "ui_toolkit/QuillButton.h"
#include "ui_toolkit/QuillDialog.h"
#include "ui_toolkit/QuillNumber.h"
#include "ui_toolkit/TapEffect.h"
#include "ui_toolkit/VideoPlay.h"

using Quillbox::UserInterfaces::QuillButton;
using Quillbox::UserInterfaces::QuillDialog;
using Quillbox::VideoPlayers::VideoPlay;

void ToolkitDemo::Describe(TypeBuilder<ToolkitDemo>& t) {
  t.Field("_number", &ToolkitDemo::_number)
      .Field("_gauge", &ToolkitDemo::_gauge)
      .Field("_answer", &ToolkitDemo::_answer)
      .Field("_screen", &ToolkitDemo::_screen)
      .Field("_scriptedTaps", &ToolkitDemo::_scriptedTaps)
      .Field("_clip", &ToolkitDemo::_clip)
      .Field("_answerAfter", &ToolkitDemo::_answerAfter)
      .Method("OnClickDialogButton", &ToolkitDemo::OnClickDialogButton);
}

void RegisterToolkitDemoTypes() { TypeRegistry::Instance().Add<ToolkitDemo>("ToolkitDemo"); }

void ToolkitDemo::Start() {
  if (_scriptedTaps) _scriptedTaps->SetEnabled(false);  // fed by the tour only, not by the pointer
  // One opaque black pixel, shared by the screen image and the video, so the window is black until
  // the video draws into it.
  auto picture = std::make_shared<Texture>(1, 1, std::vector<uint8_t>{0, 0, 0, 255});
  if (_screen) _screen->SetTexture(picture);
  _video = VideoPlay::Create(picture, nullptr);
  _video->player()->SetRenderMode(VideoPlayer::RenderMode::RenderTexture);
  _video->OnErrorReceived = [](const std::string& message) { Debug::LogError("The sample video: " + message); };
  _video->Play(_clip, true, false);
  StartRoutine(RollNumbers());
  StartRoutine(FillGauge());
  StartRoutine(ScriptedFinger());
  StartRoutine(DialogTour());
}

void ToolkitDemo::OnDestroy() {
  if (_video) _video->Dispose();
}

Routine ToolkitDemo::RollNumbers() {
  // The values have five, seven, eight and one digits, so the counter shows both growing and
  // shrinking. Each takes 3 s, a full round 12 s.
  constexpr std::array<int64_t, 4> kTargets{12'345, 1'234'567, 98'765'432, 0};
  for (size_t i = 0;; i = (i + 1) % kTargets.size()) {
    co_await Seconds(0.5f);
    if (_number) _number->SetNumber(kTargets[i]);
    co_await Seconds(2.5f);
  }
}

Routine ToolkitDemo::FillGauge() {
  constexpr std::array<float, 6> kFills{0.15f, 0.45f, 0.8f, 1.0f, 0.6f, 0.0f};
  for (size_t i = 0;; i = (i + 1) % kFills.size()) {
    if (_gauge) {
      _gauge->SetRatio(kFills[i]);
      // Index 3 is the 1.0 fill, so this test must move along if the list above changes.
      _gauge->SetBlendRatio(i == 3 ? 1.0f : 0.0f);  // the second bar shows through when full
    }
    co_await Seconds(1.0f);
  }
}

// A finger that taps and draws a short stroke every few seconds.
Routine ToolkitDemo::ScriptedFinger() {
  for (;;) {
    co_await Seconds(1.5f);
    // Goes back to the wait at the top, so a missing effect still suspends each round instead of
    // spinning forever.
    if (!_scriptedTaps) continue;
    // 21 points, one a frame: from (40, 620) at step 0 to about (129, 260) at step 20, with the
    // sine bending the line.
    for (int step = 0; step <= 20; ++step) {
      // beside the video window, where the layout leaves the background free
      _scriptedTaps->Step(true, glm::vec2(40.0f + 5.0f * step + 20.0f * std::sin(step * 0.5f), 620.0f - 18.0f * step));
      co_await NextFrame();
    }
    // Lifts the finger. Without it the next stroke would begin with the finger still down.
    _scriptedTaps->Step(false, glm::vec2(0.0f));
  }
}

// With the default wait of 3 s a round takes about 9 s: 1 s before opening, 3 s for a real answer
// and 5 s before the next round.
Routine ToolkitDemo::DialogTour() {
  for (;;) {
    co_await Seconds(1.0f);
    OpenDialog();
    co_await Seconds(_answerAfter);
    // Skipped when somebody has already answered or the dialog is gone. A dialog opened through
    // the button is the same _dialog, so the tour answers that one too.
    if (_dialog && !_dialog->IsSelected()) {
      // The path follows the dialog prefab's hierarchy, so renaming a node there needs the same
      // change here.
      QuillButton* yes = _dialog->transform().Find("Panel/Positive")->gameObject().GetComponent<QuillButton>();
      if (yes) yes->clicked().Invoke();  // as if tapped
    }
    co_await Seconds(5.0f);
  }
}

void ToolkitDemo::OpenDialog() {
  // One dialog at a time: while the last one exists, a tap on the button or a new tour round
  // changes nothing.
  if (_dialog) return;
  const std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>("Prefabs/UI/Dialog");
  GameObject* made = prefab ? Instantiate(*prefab) : nullptr;
  _dialog = made ? made->GetComponent<QuillDialog>() : nullptr;
  if (!_dialog) return;
  _dialog->SetTitle("Like the toolkit?");
  _dialog->SetPositiveText("YES");
  _dialog->SetNegativeText("NO");
  _dialog->IsCancelable = true;
  // Added before Show, so no answer can come before there is a listener. The lambda keeps a plain
  // pointer to this component, which must therefore outlive the dialog's answers.
  _dialog->OnSelected().Add([this](int result) { ShowAnswer(result); });
  if (_answer) _answer->SetText("Dialog: waiting for an answer");
  _dialog->Show();
}

void ToolkitDemo::OnClickDialogButton(QuillButton*) { OpenDialog(); }

void ToolkitDemo::ShowAnswer(int result) {
  const char* name = result == QuillDialog::Positive   ? "YES"
                     : result == QuillDialog::Negative ? "NO"
                     : result == QuillDialog::Canceled ? "canceled"
                                                       : "a stored value";
  if (_answer) _answer->SetText("Dialog answered: " + std::string(name) + " (" + std::to_string(result) + ")");
  if (_dialog && result != QuillDialog::Canceled) _dialog->Close();  // a cancel closes by itself
}
