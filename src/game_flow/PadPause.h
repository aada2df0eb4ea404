#pragma once
// Unplugging a pad in play stops the game's clock and shows the pause panel until a touch, a click
// or a button press (let go again, so the press that resumes does not also run or shoot) resumes
// it at the time scale it had.
namespace App::GameScene::Controllers {

class UiController;

class PadPause {
 public:
  PadPause() = default;
  PadPause(const PadPause&) = delete;
  PadPause& operator=(const PadPause&) = delete;
  ~PadPause();  // a scene left while paused does not keep the clock stopped
  // Once a frame; `inPlay`: the play state is current.
  void Update(bool inPlay, UiController* hud);
  bool paused() const { return _paused; }

 private:
  bool _paused = false;
  float _timeScale = 1.0f;
  bool _wasHeld = false;
};

}  // namespace App::GameScene::Controllers
