#pragma once
// Keeps one live copy of each of a set of placed props and brings the whole set back 2 s after
// its last copy has gone (swallowed or fallen off). The placed props become inactive templates.
// Owned by the stage or zone that hosts its waiting routine, and dies with it.
#include <vector>

#include "platform/core/Ref.h"

class Behaviour;
class Routine;

namespace App::GameScene::Entities {
class Obstacle;
}

namespace App::GameScene::Libs {

class ObstacleRespanwer {
 public:
  static constexpr float RespawnDelay = 2.0f;

  // Deactivates the templates and creates the first generation in place.
  ObstacleRespanwer(std::vector<Entities::Obstacle*> templates, Behaviour& host);
  ~ObstacleRespanwer();
  ObstacleRespanwer(const ObstacleRespanwer&) = delete;
  ObstacleRespanwer& operator=(const ObstacleRespanwer&) = delete;

  // One copy of each template under the template's parent; respawned copies drop in.
  void Respawn(bool respawn);
  // Each copy's OnDestroyEvent calls this.
  void OnDestroyObstacle();

  int NumObstacles() const { return _numObstacles; }

 private:
  Routine DoRespawn();

  std::vector<Ref<Entities::Obstacle>> _obstacles;
  Ref<Behaviour> _coroutineHost;
  int _numObstacles = 0;
  std::vector<Ref<Entities::Obstacle>> _copies;  // the current generation, to unsubscribe from
};

}  // namespace App::GameScene::Libs
