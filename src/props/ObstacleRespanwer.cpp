/*
 * The constructor deactivates the templates and makes the first generation of copies. Each copy's
 * destroy event lowers _numObstacles, and the one that brings it to zero starts a routine on the
 * host that waits and then calls Respawn(true). With three copies, nothing returns until the third
 * has gone.
 */
#include "props/ObstacleRespanwer.h"

#include "platform/assets/Instantiate.h"
#include "platform/core/Behaviour.h"
#include "props/Obstacle.h"

namespace App::GameScene::Libs {

using Entities::Obstacle;

ObstacleRespanwer::ObstacleRespanwer(std::vector<Obstacle*> templates, Behaviour& host) : _coroutineHost(&host) {
  for (Obstacle* obstacle : templates) {
    if (!obstacle) continue;
    obstacle->gameObject().SetActive(false);
    _obstacles.emplace_back(obstacle);
  }
  Respawn(false);
}

// A copy being swallowed has left its parent for the player's intake and may outlive its host.
ObstacleRespanwer::~ObstacleRespanwer() {
  for (const Ref<Obstacle>& copy : _copies) {
    if (copy) copy->OnDestroyEvent().Remove(this, &ObstacleRespanwer::OnDestroyObstacle);
  }
}

void ObstacleRespanwer::Respawn(bool respawn) {
  _copies.clear();
  for (const Ref<Obstacle>& original : _obstacles) {
    if (!original) continue;
    // The place is read from the template, so a new copy starts there wherever the previous one
    // ended up.
    const Transform& place = original->transform();
    GameObject* object = Instantiate(original->gameObject(), place.position(), place.rotation(), place.parent());
    Obstacle* copy = object->GetComponent<Obstacle>();
    copy->Initialize(respawn);
    copy->OnDestroyEvent().Add(this, &ObstacleRespanwer::OnDestroyObstacle);
    _copies.emplace_back(copy);
  }
  // Counts the copies made, not the templates, so a template that has gone cannot hold the count
  // above zero.
  _numObstacles = static_cast<int>(_copies.size());
}

void ObstacleRespanwer::OnDestroyObstacle() {
  _numObstacles -= 1;
  if (_numObstacles <= 0 && _coroutineHost) _coroutineHost->StartRoutine(DoRespawn());
}

Routine ObstacleRespanwer::DoRespawn() {
  co_await Seconds(RespawnDelay);
  Respawn(true);
}

}  // namespace App::GameScene::Libs
