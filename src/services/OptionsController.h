#pragma once
// The options page the settings screen opens, laid over it: hold-to-toggle, steering sensitivity,
// the music and effect volumes, larger text, reduced motion and the language. Each control acts and is saved the
// moment it moves. BACK (or B, Escape) fades the page out over 0.2 s and destroys it; the settings
// screen underneath stays as it was. Made from its template each time it opens.
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/ICancelHandler.h"

class CanvasGroup;
class Slider;
class Transform;
template <class T>
class TypeBuilder;

namespace Quillbox::UserInterfaces {
class QuillButton;
}

namespace App::Settings {

class OptionsController final : public Behaviour, public ICancelHandler {
 public:
  using QuillButton = Quillbox::UserInterfaces::QuillButton;
  static constexpr const char* TemplatePath = "Prefabs/UI/OptionsScreen";
  static constexpr float FadeSeconds = 0.2f;

  // Null, after logging the template's path, when the template cannot be made.
  static OptionsController* Create(Transform* parent);

  void OnHoldToToggleChanged(float value);
  void OnSensitivityChanged(float value);
  void OnMusicVolumeChanged(float value);
  void OnEffectsVolumeChanged(float value);
  void OnLargerTextChanged(float value);
  void OnReducedMotionChanged(float value);
  // Every text switches at once; the choice is kept.
  void OnEnglishChosen(QuillButton* button);
  void OnJapaneseChosen(QuillButton* button);
  void OnClickBack(QuillButton* button);
  void OnCancel() override { OnClickBack(nullptr); }

  void Start() override;
  static void Describe(TypeBuilder<OptionsController>& t);

 private:
  Event<> _onCloseEvent;  // nobody listens: the page goes away on its own
  Ref<CanvasGroup> _canvasGroup;
  Ref<Slider> _holdToToggleSwitch;
  Ref<Slider> _sensitivitySlider;
  Ref<Slider> _musicSlider;
  Ref<Slider> _effectsSlider;
  Ref<Slider> _largerTextSwitch;
  Ref<Slider> _reducedMotionSwitch;
};

}  // namespace App::Settings
