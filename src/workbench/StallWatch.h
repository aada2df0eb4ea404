#pragma once
// Keeps an unattended bot run going (headless --autoplay, the soak): when an attempt makes no
// progress for StallSeconds of game time (no screen changes, no enemy falls, no zone clears and
// the runner comes no nearer the goal), it says on stderr which stage it is stuck on and where,
// and loads that stage afresh, so one stuck attempt cannot hold up the rest of the run.
#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"

namespace App::Libs {
class AbstractState;
}
namespace App::GameScene::Controllers {
class GameSceneController;
}
namespace App::GameScene::Entities {
class Stage;
}

// The stage `stageNo` loaded again with its layout's full cast (no survivors of the attempt before).
void LoadStageAfresh(int stageNo);

class StallWatch {
 public:
  static constexpr float StallSeconds = 60.0f;
  static constexpr float NearerMeters = 1.0f;  // what counts as coming nearer the goal

  // Call once after every frame; always true (the run goes on).
  bool Observe();
  int StallsSeen() const { return _stalls; }

 private:
  using Stage = App::GameScene::Entities::Stage;

  // The attempt as the watch sees it; any change but a farther runner is progress.
  struct Mark {
    const Stage* stage = nullptr;
    const App::Libs::AbstractState* state = nullptr;
    int enemiesAlive = 0;
    int zone = 0;
    float goalDistance = 0.0f;
  };
  bool Progressed(const Mark& now) const;
  void Report(const Stage& stage, glm::vec3 where) const;

  Mark _mark;
  Ref<const Stage> _stage;  // the stage whose goal is below
  glm::vec3 _goal{0.0f};
  Ref<const App::GameScene::Controllers::GameSceneController> _scene;
  float _still = 0.0f;      // game seconds since the last progress
  int _stalls = 0;
};
