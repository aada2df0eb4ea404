#pragma once
// The UI toolkit's showcase scene (--scene ToolkitDemo): the sample video plays in a window of the
// layout with its sound (into a texture, so the tap particles stay visible over it), a counter rolls, a gauge fills through its sprites, the title carries a
// gradient, a dialog opens and shows its answer, and touches leave particles. A short tour runs
// by itself (numbers, gauge, a scripted finger, a dialog answered after a while if nobody does),
// so a screenshot or a capture shows every part working.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class RawImage;
class Text;
template <class T>
class TypeBuilder;
namespace Quillbox::UserInterfaces {
class GaugeBar;
class QuillButton;
class QuillDialog;
class QuillNumber;
namespace TapEffects {
class TapEffect;
}
}  // namespace Quillbox::UserInterfaces
namespace Quillbox::VideoPlayers {
class VideoPlay;
}

class ToolkitDemo final : public Behaviour {
 public:
  void OpenDialog();
  // Wired to the scene's button.
  void OnClickDialogButton(Quillbox::UserInterfaces::QuillButton* button);

  void Start() override;
  void OnDestroy() override;
  static void Describe(TypeBuilder<ToolkitDemo>& t);

 private:
  Routine RollNumbers();
  Routine FillGauge();
  Routine ScriptedFinger();
  Routine DialogTour();
  void ShowAnswer(int result);

  Ref<Quillbox::UserInterfaces::QuillNumber> _number;
  Ref<Quillbox::UserInterfaces::GaugeBar> _gauge;
  Ref<Text> _answer;
  Ref<RawImage> _screen;
  Ref<Quillbox::UserInterfaces::TapEffects::TapEffect> _scriptedTaps;
  std::string _clip;
  float _answerAfter = 3.0f;  // seconds a tour dialog waits for a real answer
  Ref<Quillbox::UserInterfaces::QuillDialog> _dialog;
  Ref<Quillbox::VideoPlayers::VideoPlay> _video;
};

void RegisterToolkitDemoTypes();
