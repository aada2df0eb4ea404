#pragma once
// The testers' debug options, listed by the debug panel (F1) in four categories: jumping to a
// stage, the runner's speeds, time and frame rate, the fog and lights of the loaded stage, and
// the banner and mediation debugger of the ads. Each property reads and writes the game's live
// value, so a change shows at once; the lighting lasts until the next stage load sets its own.
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "platform/core/Event.h"

class DebugPanelOptions;
class Light;

class SROptions {
 public:
  static SROptions& Current();
  // Lists Current() in the debug panel; later calls do nothing.
  static void OnStartup();
  // Runs OnStartup once, after the next scene load (the first scene's, at start-up).
  static void OnStartupAfterFirstScene();

  // Raised by OnPropertyChanged with the sender and the property's name; no option raises it.
  Event<SROptions&, const std::string&>& PropertyChanged() { return _propertyChanged; }
  void OnPropertyChanged(const std::string& propertyName);

  // Stage Select
  int StageNo() const { return _stageNo; }
  void SetStageNo(int value);  // clamped to 1..1000
  void ChangeStage();
  void LoadPrStage();
  void LoadDebugStage();

  // Generic Setting
  int FrameRate() const;
  void SetFrameRate(int value);
  float PlayerSpeed() const;
  void SetPlayerSpeed(float value);
  void ResetPlayerSpeed();
  float VacuumingVelocityModifier() const;
  void SetVacuumingVelocityModifier(float value);
  void ResetVacuumingVelocityModifier();
  float TimeScale() const;
  void SetTimeScale(float value);  // never below 0.1

  // Lighting: channels are 0..255, a written value keeps its low 8 bits (300 is 44, -1 is 255).
  int FogRed() const { return Channel(FogColor(), 0); }
  void SetFogRed(int value) { SetFogChannel(0, value); }
  int FogGreen() const { return Channel(FogColor(), 1); }
  void SetFogGreen(int value) { SetFogChannel(1, value); }
  int FogBlue() const { return Channel(FogColor(), 2); }
  void SetFogBlue(int value) { SetFogChannel(2, value); }
  float FogDensity() const;
  void SetFogDensity(float value);
  int AmbientRed() const { return Channel(AmbientColor(), 0); }
  void SetAmbientRed(int value) { SetAmbientChannel(0, value); }
  int AmbientGreen() const { return Channel(AmbientColor(), 1); }
  void SetAmbientGreen(int value) { SetAmbientChannel(1, value); }
  int AmbientBlue() const { return Channel(AmbientColor(), 2); }
  void SetAmbientBlue(int value) { SetAmbientChannel(2, value); }
  int LightRed() const { return Channel(LightColor(), 0); }
  void SetLightRed(int value) { SetLightChannel(0, value); }
  int LightGreen() const { return Channel(LightColor(), 1); }
  void SetLightGreen(int value) { SetLightChannel(1, value); }
  int LightBlue() const { return Channel(LightColor(), 2); }
  void SetLightBlue(int value) { SetLightChannel(2, value); }
  float LightIntensity() const;
  void SetLightIntensity(float value);

  // Ads
  void ShowBanner();
  void HideBanner();
  void ShowDebugger();

  // The first light of the loaded scenes, looked up on every call; null when there is none.
  static Light* GetLight();
  // The main camera's background colour.
  static void SetFillColor(const glm::vec4& color);

  // One 8-bit channel of a colour, and a colour with one channel replaced by value's low 8 bits.
  static int Channel(const glm::vec4& color, int channel);
  static glm::vec4 WithChannel(glm::vec4 color, int channel, int value);

 private:
  SROptions() = default;
  static glm::vec4 FogColor();
  static glm::vec4 AmbientColor();
  static glm::vec4 LightColor();
  static void SetFogChannel(int channel, int value);
  static void SetAmbientChannel(int channel, int value);
  static void SetLightChannel(int channel, int value);
  static std::shared_ptr<DebugPanelOptions> Options(SROptions& options);

  int _stageNo = 1;
  Event<SROptions&, const std::string&> _propertyChanged;
};
