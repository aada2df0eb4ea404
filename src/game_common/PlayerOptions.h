#pragma once
// The options page's choices for players who need the game to fit them, kept with the other
// settings in the preferences store and in force from the moment they are set:
//   hold-to-toggle        one tap starts the runner, the next fires (no finger held down)
//   steering sensitivity  0.5 to 2: how far a drag or a stick's tilt goes for full strength
//   larger text           every text a quarter larger
//   reduced motion        no camera punch or shakes, no bouncing or popping windows, softer flashes
// The music and effect volumes live with the sound manager (MasterVolume).
namespace App::Libs {

class PlayerOptions {
 public:
  static constexpr const char* HoldToToggleKey = "Options.HoldToToggle";
  static constexpr const char* SteeringSensitivityKey = "Options.SteeringSensitivity";
  static constexpr const char* LargerTextKey = "Options.LargerText";
  static constexpr const char* ReducedMotionKey = "Options.ReducedMotion";
  static constexpr float MinSensitivity = 0.5f;
  static constexpr float MaxSensitivity = 2.0f;
  static constexpr float LargerTextScale = 1.25f;

  static bool HoldToToggle();
  static void SetHoldToToggle(bool on);
  static float SteeringSensitivity();
  static void SetSteeringSensitivity(float sensitivity);  // brought into range
  static bool LargerText();
  static void SetLargerText(bool on);
  static bool ReducedMotion();
  static void SetReducedMotion(bool on);

  // Puts the stored choices in force; at start-up.
  static void Apply();
};

}  // namespace App::Libs
