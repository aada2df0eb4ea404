/*
 * Brings a course up in stages and then runs on events. Initialize applies the look and prepares
 * the obstacles at once, waits until the zones are ready, and only then listens to zones and
 * boards. From there zone events update the pending event and the all-clear flag, which the owner
 * polls and resets with FlushEvent, while a falling board triggers a mesh rebuild. The enemy
 * queries share one walk over the zones, so they see the same enemies in the same order.
 */
#include "stage/Stage.h"

#include <unordered_set>

#include "enemies/Enemy.h"
#include "game_common/ICameraRig.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Objects.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/ui/RichText.h"
#include "platform/core/Debug.h"
#include "props/Obstacle.h"
#include "props/ObstacleRespanwer.h"
#include "props/WatchTowerLarge.h"
#include "player/PlayerUnit.h"
#include "stage/FallingBoard.h"
#include "stage/NavMeshBuilder.h"
#include "stage/StageColorConfig.h"
#include "stage/StageZone.h"

namespace App::GameScene::Entities {

using Libs::StageEventKind;
using Libs::StageZones::StageZone;
using Libs::StageZones::ZoneEventKind;

// Defined here, not in the header, because the unique_ptr member needs the complete
// ObstacleRespanwer type to destroy it.
Stage::Stage() = default;
Stage::~Stage() = default;

Routine Stage::Initialize(bool shouldShowTutorialText, bool /*enableBomb*/) {
  ApplyRenderSettings();
  SetupObstacleRespawner();
  // Suspends until each zone that exists reports ready; null entries do not hold the stage back.
  // The wave check and the subscriptions below come after this wait.
  co_await Until([this] {
    for (const Ref<StageZone>& zone : _groups) {
      if (zone && !zone->IsReady()) return false;
    }
    return true;
  });
  _hasWave = false;
  for (const Ref<StageZone>& zone : _groups) _hasWave = _hasWave || (zone && zone->AsWave());
  // Reaches beyond this stage: it switches off the active RichText objects found in the scenes,
  // not just those beneath the stage.
  if (!shouldShowTutorialText) HideTutorialTexts();
  _eventKind = StageEventKind::None;
  for (const Ref<StageZone>& zone : _groups) {
    if (zone) zone->Event().AddListener([this](StageZone* z, ZoneEventKind kind) { OnGroupEvent(z, kind); });
  }
  if (_cameraController) _cameraController->Initialize();
  SubscribeBoardsToBuilder();
}

// A stage with boards must have a builder; without one a board falls and the mesh stays.
void Stage::SubscribeBoardsToBuilder() {
  _builder = GetComponentInChildren<Libs::NavMeshBuilder>();
  const std::vector<FallingBoard*> boards = GetComponentsInChildren<FallingBoard>();
  if (!_builder) {
    if (!boards.empty()) Debug::LogError("Stage '" + name() + "' has falling boards but no NavMeshBuilder");
    return;
  }
  for (FallingBoard* board : boards) {
    // The lambda holds its own Ref and tests it when the board falls, so a builder destroyed in
    // the meantime is skipped.
    board->OnStartFalling().Add([builder = _builder] {
      if (builder) builder->Build();
    });
  }
}

void Stage::ApplyRenderSettings() const {
  // Without a config the current render settings stay as they are.
  if (!_config) return;
  RenderSettings::SetFogDensity(_config->FogDensity);
  RenderSettings::SetFogColor(_config->FogColor);
  RenderSettings::SetAmbientLight(_config->AmbientColor);
  RenderSettings::SetSkyTopColor(_config->SkyTop());  // whether the sky is drawn stays the scene's
  RenderSettings::SetSkyHorizonColor(_config->SkyHorizon());
  if (Camera* camera = Camera::main()) camera->SetBackgroundColor(_config->FogColor);
  if (Light* light = FindObjectOfType<Light>()) {
    light->SetColor(_config->LightColor);
    light->SetIntensity(_config->LightIntensity);
  }
  if (auto material = Resources::Load<Material>(WatchTowerMaterialPath)) {
    material->SetMainTexture(_config->WatchTowerTexture);
  }
}

// Bombs are left as placed, and a tower's coins go with the tower: they do not come back.
void Stage::SetupObstacleRespawner() {
  if (!_obstacles) return;
  std::vector<Obstacle*> templates;
  for (Obstacle* obstacle : _obstacles->gameObject().GetComponentsInChildren<Obstacle>()) {
    // Only the obstacles that pass this filter become templates for the respawner.
    if (!obstacle->IsBomb() && !WatchTowerLarge::Carries(*obstacle)) templates.push_back(obstacle);
  }
  _respanwer = std::make_unique<Libs::ObstacleRespanwer>(std::move(templates), *this);
}

namespace {
void DeactivateActive(const std::vector<RichText*>& texts) {
  for (RichText* text : texts) {
    if (text->isActiveAndEnabled()) text->gameObject().SetActive(false);
  }
}
}  // namespace

void Stage::HideTutorialTexts() { DeactivateActive(FindObjectsOfType<RichText>()); }

void Stage::HideOwnTutorialTexts() const { DeactivateActive(GetComponentsInChildren<RichText>()); }

// Keeps only the latest event: a new one overwrites a pending one. With a plain zone followed by a
// wave, clearing the first gives ClearStageZone, starting the wave gives StartWave, and clearing
// it gives ClearStageZone again because all zones are clear. A wave cleared while another zone
// remains leaves the pending event unchanged.
void Stage::OnGroupEvent(StageZone* zone, ZoneEventKind kind) {
  if (kind == ZoneEventKind::OnStart && zone->AsWave()) _eventKind = StageEventKind::StartWave;
  if (kind != ZoneEventKind::OnDeactivate) return;
  // Asks the zones themselves, so the zone raising this event counts only if it already reports
  // itself clear.
  _didClearAllZone = AllZonesClear();
  if (!zone->AsWave() || _didClearAllZone) _eventKind = StageEventKind::ClearStageZone;
}

// True for a stage with no zones, since nothing is left to clear.
bool Stage::AllZonesClear() const {
  for (const Ref<StageZone>& zone : _groups) {
    if (zone && !zone->IsClear()) return false;
  }
  return true;
}

int Stage::GetLatestActiveZoneNumber() const {
  for (size_t i = 0; i < _groups.size(); ++i) {
    // A null entry is passed over but still takes up a number. With zone 1 clear and zone 2 not, i
    // is 1 and the result is 2.
    if (_groups[i] && !_groups[i]->IsClear()) return static_cast<int>(i) + 1;
  }
  return 0;
}

// Visits the enemies of all zones whether alive or dead, skipping refs that are null; callers that
// want only the living must filter.
template <class F>
void Stage::ForEachEnemy(F&& visit) const {
  for (const Ref<StageZone>& zone : _groups) {
    if (!zone) continue;
    for (const Ref<Enemy>& enemy : zone->Enemies()) {
      if (enemy) visit(*enemy);
    }
  }
}

std::vector<std::string> Stage::GetAllLivingEnemyNames() const {
  std::vector<std::string> names;
  ForEachEnemy([&](const Enemy& enemy) {
    if (enemy.IsAlive()) names.push_back(enemy.gameObject().name());
  });
  return names;
}

int Stage::SetLivingEnemies(const std::vector<std::string>& livingEnemies) {
  const std::unordered_set<std::string> living(livingEnemies.begin(), livingEnemies.end());
  int removed = 0;
  ForEachEnemy([&](Enemy& enemy) {
    // Names are the only key, so enemies sharing a name are kept or removed together. An empty
    // list removes every enemy visited.
    if (living.contains(enemy.gameObject().name())) return;
    enemy.RemoveSelf();
    ++removed;
  });
  return removed;
}

std::vector<Enemy*> Stage::GetActiveEnemies() const {
  std::vector<Enemy*> enemies;
  // These are raw pointers, valid only as long as the enemies exist, so they should not be stored
  // across frames.
  ForEachEnemy([&](Enemy& enemy) { enemies.push_back(&enemy); });
  return enemies;
}

void Stage::LocatePlayer(PlayerUnit& player) {
  if (_startPosition) player.SetPosition(*_startPosition);
  // The camera receives the player after the move to the start position, so it is handed a player
  // already in place.
  if (_cameraController) _cameraController->SetPlayer(player);
}

void Stage::Describe(TypeBuilder<Stage>& t) {
  t.Field("_config", &Stage::_config)
      .Field("_startPosition", &Stage::_startPosition)
      .Field("_cameraController", &Stage::_cameraController)
      .Field("_groups", &Stage::_groups)
      .Field("_obstacles", &Stage::_obstacles);
}

}  // namespace App::GameScene::Entities
