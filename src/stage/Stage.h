#pragma once
// One playable course. It initialises itself after it is instantiated, folds its zones' events
// into one pending stage event for the play state, places the player, and restores the
// survivors of an attempt that the player continued.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "stage/StageEventKind.h"
#include "stage/ZoneEventKind.h"

class Transform;
template <class T>
class TypeBuilder;

namespace App::GameScene::Controllers {
class ICameraRig;
}
namespace App::GameScene::Libs {
class NavMeshBuilder;
class ObstacleRespanwer;
}
namespace App::GameScene::Libs::StageZones {
class StageZone;
}

namespace App::GameScene::Entities {

class Enemy;
class PlayerUnit;
class StageColorConfig;

class Stage final : public Behaviour {
 public:
  static constexpr const char* WatchTowerMaterialPath = "Materials/Stages/WatchTowerMaterial";

  // Runs to its end before anyone else uses the stage. `enableBomb` changes nothing: bombs keep
  // the active state the layout gives them.
  Routine Initialize(bool shouldShowTutorialText, bool enableBomb);
  // Removes every enemy whose name is not listed (a continued attempt keeps the survivors) and
  // returns how many it removed.
  int SetLivingEnemies(const std::vector<std::string>& livingEnemies);
  void LocatePlayer(PlayerUnit& player);
  std::vector<std::string> GetAllLivingEnemyNames() const;
  // Every enemy of every zone; the bomb filters them by life and distance.
  std::vector<Enemy*> GetActiveEnemies() const;
  // 1-based number of the first zone not yet clear; 0 when all are.
  int GetLatestActiveZoneNumber() const;
  void FlushEvent() { _eventKind = Libs::StageEventKind::None; }
  // The stage's tutorial captions belong to play: the clear and game-over screens take them away.
  void HideOwnTutorialTexts() const;

  int NumZones() const { return static_cast<int>(_groups.size()); }
  bool HasWave() const { return _hasWave; }
  bool DidClearAllZone() const { return _didClearAllZone; }
  Libs::StageEventKind EventKind() const { return _eventKind; }

  Stage();
  ~Stage() override;

  static void Describe(TypeBuilder<Stage>& t);

 private:
  void ApplyRenderSettings() const;
  void SetupObstacleRespawner();
  static void HideTutorialTexts();
  void SubscribeBoardsToBuilder();
  void OnGroupEvent(Libs::StageZones::StageZone* zone, Libs::StageZones::ZoneEventKind kind);
  bool AllZonesClear() const;
  template <class F>
  void ForEachEnemy(F&& visit) const;

  std::shared_ptr<StageColorConfig> _config;
  Ref<Transform> _startPosition;
  Ref<Controllers::ICameraRig> _cameraController;
  std::vector<Ref<Libs::StageZones::StageZone>> _groups;
  Ref<Transform> _obstacles;
  std::unique_ptr<Libs::ObstacleRespanwer> _respanwer;
  bool _hasWave = false;
  bool _didClearAllZone = false;
  Libs::StageEventKind _eventKind = Libs::StageEventKind::None;
  Ref<Libs::NavMeshBuilder> _builder;
};

}  // namespace App::GameScene::Entities
