#pragma once
// The splash of the boot scene: reveals it, waits at most 3 s for the analytics service, keeps it
// up at least 0.8 s after the reveal, covers the screen, loads the saved stage number and coins
// into the run state and loads the game scene for that stage.
#include <optional>

#include "platform/core/Behaviour.h"

namespace App::BootScene {

class BootSceneController final : public Behaviour {
 public:
  static constexpr const char* SceneName = "BootScene";
  static constexpr float StartDelaySeconds = 0.2f;
  static constexpr float MinimumSplashSeconds = 0.8f;
  static constexpr float LibraryWaitSeconds = 3.0f;
  // A launch option (--stage): the stage the boot plays instead of the saved one.
  static std::optional<int> StartStageNo;
  // Set for runs that must repeat frame for frame (headless, recorded, replayed): the wait for the
  // service is spent in real time with no frame running, so how many frames the boot takes does
  // not hang on how soon the service's thread gets round to it.
  static bool WaitOffTheFrameClock;

  void Start() override;
  // Ends once the analytics service is ready or the wait's budget of frame time (real time, off
  // the frame clock) is spent, after logging the boot event (which a service that is not ready drops).
  Routine WaitLibraryInitialization();

 private:
  Routine ShowSplash();
};

}  // namespace App::BootScene
