/*
 * Declares a scene component that refers to its enemies and enemy groups and reports through one
 * wired event, which carries the zone itself and a ZoneEventKind. Outside code reads the counters,
 * flags and lists through const getters, while Event() hands out the event by mutable reference so
 * that it can be subscribed to. The private handlers receive an enemy, a group or another zone, so
 * changes come in from all three.
 */
#pragma once
// One zone of a course: its groups of enemies, shown at the start or woken by the zone before it,
// counted down as they die. It announces its first activation and its clearing through Event().
#include <memory>
#include <vector>

#include "enemies/Enemy.h"
#include "platform/assets/WiredEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "stage/UpdateDispatcher.h"
#include "stage/ZoneEventKind.h"

template <class T>
class TypeBuilder;

namespace App::GameScene::Libs {
class ObstacleRespanwer;
}

namespace App::GameScene::Libs::StageZones {

class EnemyGroup;

class StageZone final : public Behaviour {
 public:
  using StageBlockEvent = WiredEvent<StageZone*, ZoneEventKind>;

  bool AsWave() const { return _asWave; }
  StageBlockEvent& Event() { return _stageBlockEvent; }
  bool IsReady() const { return _isReady; }
  bool IsClear() const { return _isClear; }
  // The list is not copied: the reference lives no longer than the zone, and iterators into it
  // break if the vector grows.
  const std::vector<Ref<Entities::Enemy>>& Enemies() const { return _enemies; }
  const std::vector<Ref<EnemyGroup>>& EnemyGroups() const { return _enemyGroups; }
  int NumNormalEnemies() const { return _numNormalEnemies; }
  int NumSpecialEnemies() const { return _numSpecialEnemies; }

  StageZone();
  // Has to be defined where ObstacleRespanwer is complete, because the unique_ptr to it cannot
  // delete a type that is only declared.
  ~StageZone() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(TypeBuilder<StageZone>& t);

 private:
  Routine StartUp();
  void SetupEnemies();
  void SetupObstacleRespawner();
  void OnEnemyDead(Entities::Enemy* enemy, Entities::Enemy::EventKind kind);
  void OnStartEnemyGroup(EnemyGroup* group);
  void OnPrevZoneEvent(StageZone* zone, ZoneEventKind kind);
  Routine ActivateGroup();
  void RaiseStart();
  static bool IsSpecial(const Entities::Enemy& enemy);

  bool _isActiveDefault = false;
  // Refers to a zone, not to an EnemyGroup; OnPrevZoneEvent has the parameters of a listener on
  // such a zone's event.
  Ref<StageZone> _prevGroup;
  bool _asWave = false;
  bool _runOnActivate = false;
  StageBlockEvent _stageBlockEvent;
  bool _isReady = false;
  bool _isClear = false;
  std::vector<Ref<Entities::Enemy>> _enemies;
  std::unique_ptr<ObstacleRespanwer> _respanwer;
  // Declared after _respanwer and so destroyed before it. It holds bare IUpdatable pointers and
  // owns none of the registered objects.
  std::unique_ptr<UpdateDispatchers::UpdateDispatcher> _dispatcher;
  int _numNormalEnemies = 0;
  int _numSpecialEnemies = 0;
  std::vector<Ref<EnemyGroup>> _enemyGroups;
  std::function<void(EnemyGroup*)> _onStartEnemyGroupFunc;
  bool _didActivateFirstGroup = false;
};

}  // namespace App::GameScene::Libs::StageZones
