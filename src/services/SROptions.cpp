/*
 * Builds the debug panel's list of options and carries out what each one reads, writes or
 * triggers. OnStartup hands the panel a container whose callbacks all refer to the one object from
 * Current(). Apart from the chosen stage number, values are not kept here: getters and setters go
 * to the engine settings, the player's modifiers or the scene's light each time. Colour edits read
 * the whole colour, replace one channel through WithChannel and write it back.
 */
#include "services/SROptions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game_common/ConstValue.h"
#include "game_common/StageLoader.h"
#include "platform/core/Application.h"
#include "platform/core/Objects.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/DebugPanel.h"
#include "platform/services/MediationDebugger.h"
#include "player/PlayerUnit.h"
#include "services/MaxSdkHelper.h"

namespace {

using App::GameScene::Libs::StageLoader;
using App::GameScene::Entities::PlayerUnit;
using App::Libs::ConstValue;
using Option = DebugPanelOption;

// Each name serves both to file an option and to set its category's priority, so the two uses must
// share the same string.
constexpr const char* kStageSelect = "Stage Select";
constexpr const char* kGenericSetting = "Generic Setting";
constexpr const char* kLighting = "Lighting";
constexpr const char* kAds = "Ads";

// The callbacks hold the options object by reference, here and in the other Add functions, so it
// must outlive the panel's container. Editing the number only stores it; the stage loads when the
// button calls ChangeStage.
void AddStageSelect(DebugPanelOptions& panel, SROptions& o) {
  panel.Add(kStageSelect, Option::Int("ステージ番号", 0, [&o] { return o.StageNo(); }, [&o](int v) { o.SetStageNo(v); },
                                      1, ConstValue::MaxStageNo));
  panel.Add(kStageSelect, Option::Button("変更", 1, [&o] { o.ChangeStage(); }));
  panel.Add(kStageSelect, Option::Button("動画広告用ステージ", 2, [&o] { o.LoadPrStage(); }));
  panel.Add(kStageSelect, Option::Button("デバッグ用ステージ", 3, [&o] { o.LoadDebugStage(); }));
}

void AddGenericSetting(DebugPanelOptions& panel, SROptions& o) {
  // The range of 20 to 60 belongs to the panel entry alone; SetFrameRate passes on whatever it is
  // given.
  panel.Add(kGenericSetting,
            Option::Int("フレームレート", 0, [&o] { return o.FrameRate(); }, [&o](int v) { o.SetFrameRate(v); }, 20, 60, 1));
  panel.Add(kGenericSetting, Option::Float("プレイヤ移動速度", 0, [&o] { return o.PlayerSpeed(); },
                                           [&o](float v) { o.SetPlayerSpeed(v); }, 0.05f, 0.5f, 0.01f));
  panel.Add(kGenericSetting, Option::Button("移動速度を戻す", 1, [&o] { o.ResetPlayerSpeed(); }));
  panel.Add(kGenericSetting, Option::Float("吸引中の速度係数", 2, [&o] { return o.VacuumingVelocityModifier(); },
                                           [&o](float v) { o.SetVacuumingVelocityModifier(v); }, 0.05f, 2.0f, 0.05f));
  panel.Add(kGenericSetting, Option::Button("速度係数を戻す", 3, [&o] { o.ResetVacuumingVelocityModifier(); }));
  panel.Add(kGenericSetting, Option::Float("時間スケール", 0, [&o] { return o.TimeScale(); },
                                           [&o](float v) { o.SetTimeScale(v); }, 0.1f, 5.0f, 0.1f));
}

// A colour channel of the lighting category: 0..255 in steps of 1.
Option ChannelOption(const char* name, int priority, int (SROptions::*get)() const, void (SROptions::*set)(int),
                     SROptions& o) {
  // The member pointers are captured by value because these parameters are gone once the function
  // returns, while the callbacks run later. Only the options object is held by reference.
  return Option::Int(name, priority, [&o, get] { return (o.*get)(); }, [&o, set](int v) { (o.*set)(v); }, 0, 255, 1);
}

void AddLighting(DebugPanelOptions& panel, SROptions& o) {
  panel.Add(kLighting, ChannelOption("フォグ R", 0, &SROptions::FogRed, &SROptions::SetFogRed, o));
  panel.Add(kLighting, ChannelOption("フォグ G", 1, &SROptions::FogGreen, &SROptions::SetFogGreen, o));
  panel.Add(kLighting, ChannelOption("フォグ B", 2, &SROptions::FogBlue, &SROptions::SetFogBlue, o));
  panel.Add(kLighting, Option::Float("フォグ密度", 3, [&o] { return o.FogDensity(); },
                                     [&o](float v) { o.SetFogDensity(v); }, 0.0f, 1.0f, 0.005f));
  panel.Add(kLighting, ChannelOption("環境光 R", 4, &SROptions::AmbientRed, &SROptions::SetAmbientRed, o));
  panel.Add(kLighting, ChannelOption("環境光 G", 5, &SROptions::AmbientGreen, &SROptions::SetAmbientGreen, o));
  panel.Add(kLighting, ChannelOption("環境光 B", 6, &SROptions::AmbientBlue, &SROptions::SetAmbientBlue, o));
  panel.Add(kLighting, ChannelOption("ライト R", 7, &SROptions::LightRed, &SROptions::SetLightRed, o));
  panel.Add(kLighting, ChannelOption("ライト G", 8, &SROptions::LightGreen, &SROptions::SetLightGreen, o));
  panel.Add(kLighting, ChannelOption("ライト B", 9, &SROptions::LightBlue, &SROptions::SetLightBlue, o));
  panel.Add(kLighting, Option::Float("ライト 強度", 10, [&o] { return o.LightIntensity(); },
                                     [&o](float v) { o.SetLightIntensity(v); }, 0.0f, 1.0f, 0.05f));
}

void AddAds(DebugPanelOptions& panel, SROptions& o) {
  panel.Add(kAds, Option::Button("バナー表示", 0, [&o] { o.ShowBanner(); }));
  panel.Add(kAds, Option::Button("バナー非表示", 1, [&o] { o.HideBanner(); }));
  panel.Add(kAds, Option::Button("Mediationデバッガを表示", 0, [&o] { o.ShowDebugger(); }));
}

}  // namespace

// The object is built on the first call and lives until the program ends, which is what lets the
// panel callbacks keep references to it.
SROptions& SROptions::Current() {
  static SROptions current;
  return current;
}

std::shared_ptr<DebugPanelOptions> SROptions::Options(SROptions& options) {
  auto panel = std::make_shared<DebugPanelOptions>();
  const char* order[] = {kStageSelect, kGenericSetting, kLighting, kAds};
  // The array position becomes the priority, from 0 for Stage Select to 3 for Ads. The loop bound
  // has to follow the array when a category is added.
  for (int i = 0; i < 4; ++i) panel->SetCategoryPriority(order[i], i);
  AddStageSelect(*panel, options);
  AddGenericSetting(*panel, options);
  AddLighting(*panel, options);
  AddAds(*panel, options);
  return panel;
}

void SROptions::OnStartup() {
  // Being static, the container is built on the first call only, and later calls hand the panel
  // the same pointer instead of a second list.
  static const std::shared_ptr<DebugPanelOptions> listed = Options(Current());
  DebugPanel::AddOptionContainer(listed);
}

void SROptions::OnStartupAfterFirstScene() {
  // Static so that the lambda can reach the handle without capturing it, after this function has
  // returned.
  static Event<Scene&>::Handle handle;
  handle = SceneManager::sceneLoaded().Add([](Scene&) {
    // Unsubscribing here is what makes this run for one scene load and not for each later one.
    SceneManager::sceneLoaded().Remove(handle);
    OnStartup();
  });
}

void SROptions::OnPropertyChanged(const std::string& propertyName) { _propertyChanged.Invoke(*this, propertyName); }

// Out-of-range numbers move to the nearest end, so 0 becomes 1.
void SROptions::SetStageNo(int value) { _stageNo = std::clamp(value, 1, ConstValue::MaxStageNo); }
void SROptions::ChangeStage() { StageLoader::Load(StageNo()); }
void SROptions::LoadPrStage() { StageLoader::Load(ConstValue::PromoStageNo); }
void SROptions::LoadDebugStage() { StageLoader::Load(ConstValue::DebugStage); }

int SROptions::FrameRate() const { return Application::targetFrameRate(); }
void SROptions::SetFrameRate(int value) { Application::SetTargetFrameRate(value); }
float SROptions::PlayerSpeed() const { return PlayerUnit::VelocityModifier; }
void SROptions::SetPlayerSpeed(float value) { PlayerUnit::VelocityModifier = value; }
void SROptions::ResetPlayerSpeed() { PlayerUnit::VelocityModifier = PlayerUnit::DefaultVelocityModifier; }
float SROptions::VacuumingVelocityModifier() const { return PlayerUnit::VacuumingVelocityModifier; }
void SROptions::SetVacuumingVelocityModifier(float value) { PlayerUnit::VacuumingVelocityModifier = value; }
void SROptions::ResetVacuumingVelocityModifier() {
  PlayerUnit::VacuumingVelocityModifier = PlayerUnit::DefaultVacuumingVelocityModifier;
}
float SROptions::TimeScale() const { return Time::timeScale(); }
// The lower limit is repeated here for callers other than the panel: 0 becomes 0.1, so time cannot
// be stopped. The upper limit of 5 exists only in the panel entry.
void SROptions::SetTimeScale(float value) { Time::SetTimeScale(std::max(0.1f, value)); }

float SROptions::FogDensity() const { return RenderSettings::fogDensity(); }
void SROptions::SetFogDensity(float value) { RenderSettings::SetFogDensity(value); }

// Reads 0 when the scene has no light, the same as a light turned fully down.
float SROptions::LightIntensity() const {
  const Light* light = GetLight();
  return light ? light->intensity() : 0.0f;
}

void SROptions::SetLightIntensity(float value) {
  if (Light* light = GetLight()) light->SetIntensity(value);
}

glm::vec4 SROptions::FogColor() { return RenderSettings::fogColor(); }
glm::vec4 SROptions::AmbientColor() { return RenderSettings::ambientLight(); }

// Without a light the result is all zeros, so the three light channels read 0.
glm::vec4 SROptions::LightColor() {
  const Light* light = GetLight();
  return light ? light->color() : glm::vec4(0.0f);
}

// The colour is worked out once and given to both the fog and the camera, so the two get identical
// values.
void SROptions::SetFogChannel(int channel, int value) {
  const glm::vec4 color = WithChannel(RenderSettings::fogColor(), channel, value);
  RenderSettings::SetFogColor(color);
  SetFillColor(color);  // the sky behind the fog matches it
}

void SROptions::SetAmbientChannel(int channel, int value) {
  RenderSettings::SetAmbientLight(WithChannel(RenderSettings::ambientLight(), channel, value));
}

// Does nothing when there is no light to change.
void SROptions::SetLightChannel(int channel, int value) {
  if (Light* light = GetLight()) light->SetColor(WithChannel(light->color(), channel, value));
}

void SROptions::ShowBanner() { App::Libs::MaxSdkHelper::ShowBanner(true); }
void SROptions::HideBanner() { App::Libs::MaxSdkHelper::ShowBanner(false); }
void SROptions::ShowDebugger() { MediationDebugger::Open(); }

// No pointer is kept between calls, since a scene load can destroy the light it referred to.
Light* SROptions::GetLight() { return FindObjectOfType<Light>(); }

// Without a main camera the background is left alone, though a fog change that led here has
// already been applied.
void SROptions::SetFillColor(const glm::vec4& color) {
  if (Camera* camera = Camera::main()) camera->SetBackgroundColor(color);
}

int SROptions::Channel(const glm::vec4& color, int channel) {
  // Clamping comes before scaling, so a component of 1.5 reads as 255 and not 383. Rounding to
  // nearest turns 0.5 (127.5) into 128. The channel is an index from 0 to 3.
  return static_cast<int>(std::lround(std::clamp(color[channel], 0.0f, 1.0f) * 255.0f));
}

// Works on its own copy of the colour. The untouched channels, alpha included, are clamped and
// rounded too: 0.5 becomes 128/255, about 0.502, and 1.5 becomes 1. Repeating this does not drift,
// because 128/255 reads back as 128.
glm::vec4 SROptions::WithChannel(glm::vec4 color, int channel, int value) {
  // Every channel goes through 8 bits, as the colour is stored in four bytes.
  for (int i = 0; i < 4; ++i) color[i] = static_cast<float>(Channel(color, i)) / 255.0f;
  // Masking wraps instead of clamping: 256 becomes 0, where a clamp would give 255.
  color[channel] = static_cast<float>(static_cast<uint8_t>(value & 0xFF)) / 255.0f;
  return color;
}
