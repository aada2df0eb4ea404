#pragma once
// The game's start-up before the first scene loads: 40 frames per second, the attribution, ads
// and analytics services (with the token and ad unit ids of the build settings), the screen fader
// covering the screen from the first frame, and the sound manager. The analytics service becomes
// ready on its own, later; the boot scene waits for it.
namespace App::Scripts {

class Bootstrap {
 public:
  static constexpr int TargetFrameRate = 40;
  static constexpr const char* FaderPath = "Prefabs/UI/Fader";
  static constexpr float FadeSpan = 0.2f;

  static void InitializeApplication();
  static void InitializeAdjust();
  static void InitializeMaxSdk();
  static void InitializeFirebaseApp();
};

}  // namespace App::Scripts
