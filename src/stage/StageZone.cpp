/*
 * Runs one zone from its set-up to its clearing. StartUp collects the groups, their enemies and
 * the obstacles, then links to the previous zone and reports ready. The first group to start makes
 * the zone raise OnStart; when the previous zone clears, ActivateGroup shows this zone's groups
 * and may start them itself. Enemy events change two counts, and once a death leaves both at zero
 * the zone is clear and raises OnDeactivate, which wakes a zone linked to it.
 */
#include "stage/StageZone.h"

#include "platform/assets/TypeRegistry.h"
#include "props/Obstacle.h"
#include "props/ObstacleRespanwer.h"
#include "props/WatchTowerLarge.h"
#include "stage/EnemyGroup.h"

namespace App::GameScene::Libs::StageZones {

using Entities::Enemy;

StageZone::StageZone() = default;
StageZone::~StageZone() = default;

void StageZone::Start() { StartRoutine(StartUp()); }

void StageZone::Update() {
  if (_dispatcher) _dispatcher->Update();
}

void StageZone::OnDestroy() { _onStartEnemyGroupFunc = nullptr; }

Routine StageZone::StartUp() {
  // Made first, because SetupEnemies adds the enemies to it.
  _dispatcher = std::make_unique<UpdateDispatchers::UpdateDispatcher>();
  _enemyGroups.clear();
  for (EnemyGroup* group : GetComponentsInChildren<EnemyGroup>()) _enemyGroups.emplace_back(group);
  SetupEnemies();
  SetupObstacleRespawner();
  co_await NextFrame();  // the enemies' own Start has marked them alive by then
  if (_prevGroup) _prevGroup->Event().AddListener([this](StageZone* zone, ZoneEventKind kind) {
    OnPrevZoneEvent(zone, kind);
  });
  for (const Ref<EnemyGroup>& group : _enemyGroups) group->Show(_isActiveDefault);
  _isReady = true;
}

void StageZone::SetupEnemies() {
  _onStartEnemyGroupFunc = [this](EnemyGroup* group) { OnStartEnemyGroup(group); };
  _enemies.clear();
  for (const Ref<EnemyGroup>& group : _enemyGroups) {
    group->Initialize(_onStartEnemyGroupFunc);
    _enemies.insert(_enemies.end(), group->Enemies().begin(), group->Enemies().end());
  }
  int normal = 0;
  int special = 0;
  for (const Ref<Enemy>& enemy : _enemies) {
    _dispatcher->Add(enemy.get());
    enemy->Event().Add(this, &StageZone::OnEnemyDead);
    (IsSpecial(*enemy) ? special : normal) += 1;
  }
  _numNormalEnemies = normal;
  _numSpecialEnemies = special;
}

void StageZone::SetupObstacleRespawner() {
  std::vector<Entities::Obstacle*> templates;
  for (Entities::Obstacle* obstacle : GetComponentsInChildren<Entities::Obstacle>()) {
    if (!obstacle->IsBomb() && !Entities::WatchTowerLarge::Carries(*obstacle)) templates.push_back(obstacle);
  }
  _respanwer = std::make_unique<ObstacleRespanwer>(std::move(templates), *this);
}

bool StageZone::IsSpecial(const Enemy& enemy) {
  return enemy.Kind() != Enemy::EnemyKind::Normal || enemy.Mode() != Enemy::ActionMode::Movable;
}

// A mode change only moves an enemy between the counts: from 2 normal and 1 special, a normal
// figure that becomes Movable gives 3 and 0. Any other event is counted as a death.
void StageZone::OnEnemyDead(Enemy* enemy, Enemy::EventKind kind) {
  if (kind == Enemy::EventKind::ChangeModeToMove) {
    // Only a normal figure becomes a normal enemy by walking; a heavy one stays special, and
    // moving it between the counts would leave the zone uncleared after its last death.
    if (!IsSpecial(*enemy)) {
      _numNormalEnemies += 1;
      _numSpecialEnemies -= 1;
    }
    return;
  }
  _dispatcher->Remove(enemy);
  (IsSpecial(*enemy) ? _numSpecialEnemies : _numNormalEnemies) -= 1;
  if (_numNormalEnemies > 0 || _numSpecialEnemies > 0) return;
  for (const Ref<EnemyGroup>& group : _enemyGroups) {
    if (group) group->Deactivate();
  }
  // Set before the event, since the stage asks IsClear() while handling it.
  _isClear = true;
  _stageBlockEvent.Invoke(this, ZoneEventKind::OnDeactivate);
}

void StageZone::OnStartEnemyGroup(EnemyGroup* /*group*/) {
  if (_didActivateFirstGroup || _isClear) return;
  RaiseStart();
}

void StageZone::RaiseStart() {
  _didActivateFirstGroup = true;
  _stageBlockEvent.Invoke(this, ZoneEventKind::OnStart);
}

void StageZone::OnPrevZoneEvent(StageZone* /*zone*/, ZoneEventKind kind) {
  if (kind == ZoneEventKind::OnDeactivate && !_isClear) StartRoutine(ActivateGroup());
}

// The groups appear 0.3 s after the previous zone cleared and, with _runOnActivate, start running
// 0.5 s later, at 0.8 s.
Routine StageZone::ActivateGroup() {
  co_await Seconds(0.3f);
  for (const Ref<EnemyGroup>& group : _enemyGroups) group->Show(true);
  // _isClear is tested again here because the zone may have been cleared during the wait.
  if (!_runOnActivate || _isClear) co_return;
  // Raised before the groups run; the flag it sets makes their own callbacks return early, so
  // OnStart is not raised twice.
  if (!_didActivateFirstGroup) RaiseStart();
  co_await Seconds(0.5f);
  for (const Ref<EnemyGroup>& group : _enemyGroups) group->Activate();
}

void StageZone::Describe(TypeBuilder<StageZone>& t) {
  t.Field("_isActiveDefault", &StageZone::_isActiveDefault)
      .Field("_prevGroup", &StageZone::_prevGroup)
      .Field("_asWave", &StageZone::_asWave)
      .Field("_runOnActivate", &StageZone::_runOnActivate)
      .Field("_stageBlockEvent", &StageZone::_stageBlockEvent);
}

}  // namespace App::GameScene::Libs::StageZones
