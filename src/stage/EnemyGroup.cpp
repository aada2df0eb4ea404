/*
 * Gathers the enemies below the group once, in Initialize, and lets Show and Activate walk that
 * list. Initialize has to come first, because until then the list is empty and both do nothing.
 * Null refs are skipped on each walk.
 */
#include "stage/EnemyGroup.h"

#include "enemies/Enemy.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/StopSignals.h"

namespace App::GameScene::Libs::StageZones {

using Entities::Enemy;

void EnemyGroup::Initialize(ActivateCallback onActivateCallback) {
  _onActivateCallback = std::move(onActivateCallback);
  _isActive = false;
  _enemies.clear();
  for (Enemy* enemy : GetComponentsInChildren<Enemy>()) _enemies.emplace_back(enemy);
}

void EnemyGroup::Show(bool show) {
  for (const Ref<Enemy>& enemy : _enemies) {
    // A game told to stop leaves a crowd half woken: the run ends after this frame.
    if (StopSignals::Received()) return;
    if (enemy) enemy->Show(show);
  }
}

void EnemyGroup::Activate() {
  if (_isActive) return;
  for (const Ref<Enemy>& enemy : _enemies) {
    if (enemy && enemy->IsAlive()) enemy->Run();
  }
  // A moved-from std::function has an unspecified value, so the member is nulled explicitly. After
  // Deactivate, a second Activate runs the enemies again but finds no callback.
  ActivateCallback callback = std::move(_onActivateCallback);
  _onActivateCallback = nullptr;
  if (callback) callback(this);
  _isActive = true;
}

void EnemyGroup::Describe(TypeBuilder<EnemyGroup>& t) { t.Field("_isActive", &EnemyGroup::_isActive); }

}  // namespace App::GameScene::Libs::StageZones
