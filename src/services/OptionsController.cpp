/*
 * Fills a page of sliders from the stored options and passes each change straight on. Describe
 * registers the fields and handlers by name, Create makes the page from its template, and Start
 * sets the controls and fades the page in. From then on a handler hands its value to
 * PlayerOptions, the sound manager or Language, and the page keeps no copy of its own. OnClickBack
 * closes the page, but only while it is interactive.
 */
#include "services/OptionsController.h"

#include "foundation/SoundManager.h"
#include "game_common/Language.h"
#include "game_common/PlayerOptions.h"
#include "game_common/SoundIds.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "services/WindowFade.h"
#include "services/WindowTemplate.h"

namespace App::Settings {

using App::Libs::PlayerOptions;
using Quillbase::Sounds::SoundKind;
using Quillbase::Sounds::SoundManager;

namespace {
// Skips a control whose reference is not set. Setting the value without notifying keeps the change
// handlers from running while the page is being filled.
void Show(const Ref<Slider>& slider, float value) {
  if (slider) slider->SetValueWithoutNotify(value);
}
}  // namespace

// The strings are the registered names, so renaming a member in C++ does not rename it for
// whatever looks it up by string.
void OptionsController::Describe(TypeBuilder<OptionsController>& t) {
  t.Field("_canvasGroup", &OptionsController::_canvasGroup)
      .Field("_holdToToggleSwitch", &OptionsController::_holdToToggleSwitch)
      .Field("_sensitivitySlider", &OptionsController::_sensitivitySlider)
      .Field("_musicSlider", &OptionsController::_musicSlider)
      .Field("_effectsSlider", &OptionsController::_effectsSlider)
      .Field("_largerTextSwitch", &OptionsController::_largerTextSwitch)
      .Field("_reducedMotionSwitch", &OptionsController::_reducedMotionSwitch)
      .Method("OnHoldToToggleChanged", &OptionsController::OnHoldToToggleChanged)
      .Method("OnSensitivityChanged", &OptionsController::OnSensitivityChanged)
      .Method("OnMusicVolumeChanged", &OptionsController::OnMusicVolumeChanged)
      .Method("OnEffectsVolumeChanged", &OptionsController::OnEffectsVolumeChanged)
      .Method("OnLargerTextChanged", &OptionsController::OnLargerTextChanged)
      .Method("OnReducedMotionChanged", &OptionsController::OnReducedMotionChanged)
      .Method("OnEnglishChosen", &OptionsController::OnEnglishChosen)
      .Method("OnJapaneseChosen", &OptionsController::OnJapaneseChosen)
      .Method("OnClickBack", &OptionsController::OnClickBack);
}

OptionsController* OptionsController::Create(Transform* parent) {
  return App::Libs::WindowTemplate::Make<OptionsController>(TemplatePath, parent, "options page");
}

// The controls show the stored choices without acting on them.
void OptionsController::Start() {
  // FadeIn starts from the current alpha, so the group has to be hidden first for the page to rise
  // from 0.
  App::Libs::WindowFade::Hide(_canvasGroup);
  const Quillbase::Sounds::MasterVolume& volumes = SoundManager::Instance().MasterVolume();
  // The on/off options are sliders too: true is shown as 1 and false as 0, which matches the
  // handlers' test for a value above 0.
  Show(_holdToToggleSwitch, PlayerOptions::HoldToToggle() ? 1.0f : 0.0f);
  Show(_sensitivitySlider, PlayerOptions::SteeringSensitivity());
  Show(_musicSlider, volumes.Stored(SoundKind::Bgm));
  Show(_effectsSlider, volumes.Stored(SoundKind::Se));
  Show(_largerTextSwitch, PlayerOptions::LargerText() ? 1.0f : 0.0f);
  Show(_reducedMotionSwitch, PlayerOptions::ReducedMotion() ? 1.0f : 0.0f);
  App::Libs::WindowFade::FadeIn(this, _canvasGroup, FadeSeconds);
}

void OptionsController::OnHoldToToggleChanged(float value) { PlayerOptions::SetHoldToToggle(value > 0.0f); }
void OptionsController::OnSensitivityChanged(float value) { PlayerOptions::SetSteeringSensitivity(value); }
void OptionsController::OnMusicVolumeChanged(float value) { SoundManager::Instance().SetVolume(SoundKind::Bgm, value); }

// The click lets the player hear the new loudness.
void OptionsController::OnEffectsVolumeChanged(float value) {
  // The volume is set before the click is played; the other way round the click would start at the
  // previous loudness.
  SoundManager::Instance().SetVolume(SoundKind::Se, value);
  SoundManager::Instance().Play(SoundKind::Se, App::Libs::SoundIds::UIClick, 0);
}

void OptionsController::OnLargerTextChanged(float value) { PlayerOptions::SetLargerText(value > 0.0f); }
void OptionsController::OnReducedMotionChanged(float value) { PlayerOptions::SetReducedMotion(value > 0.0f); }

void OptionsController::OnEnglishChosen(QuillButton*) { App::Libs::Language::Choose(App::Libs::Language::Code::English); }
void OptionsController::OnJapaneseChosen(QuillButton*) { App::Libs::Language::Choose(App::Libs::Language::Code::Japanese); }

void OptionsController::OnClickBack(QuillButton*) {
  // Drops presses during either fade, so a second BACK cannot start another fade-out and destroy.
  // OnCancel comes through here with a null button, so the parameter must not be dereferenced.
  if (!App::Libs::WindowFade::IsInteractive(_canvasGroup)) return;
  App::Libs::WindowFade::FadeOutAndDestroy(this, _canvasGroup, FadeSeconds, _onCloseEvent);
}

}  // namespace App::Settings
