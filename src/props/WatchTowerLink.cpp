/*
 * Listens to the destroy event of each tower it is wired to and turns itself into debris at the
 * first one. Start fills _callback in step with _towers, and Unsubscribe relies on that shared
 * index to give the handles back.
 */
#include "props/WatchTowerLink.h"

#include "platform/assets/Prefab.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Objects.h"
#include "props/Garbage.h"
#include "props/WatchTower.h"

namespace App::GameScene::Entities {

void WatchTowerLink::Start() {
  _callback.clear();
  for (const Ref<WatchTower>& tower : _towers) {
    // An empty tower reference still gets an empty handle; skipping it would shift the later
    // handles onto the wrong towers.
    _callback.push_back(tower ? tower->OnDestroyEvent().AddListener([this](float force) { OnLinkDestroyed(force); })
                              : ::Event<float>::Handle{});
  }
}

void WatchTowerLink::OnLinkDestroyed(float force) {
  if (_shattered) return;
  _shattered = true;
  Garbage::Create(_garbagePrefab, transform().position(), transform().localScale(), DebrisLife, force);
  Unsubscribe();
  Destroy(&gameObject());
}

void WatchTowerLink::Unsubscribe() {
  // Bounded by both lists, so a call before Start, or a second one from OnDestroy after
  // shattering, finds no handles and does nothing.
  for (size_t i = 0; i < _towers.size() && i < _callback.size(); ++i) {
    if (_towers[i]) _towers[i]->OnDestroyEvent().RemoveListener(_callback[i]);
  }
  _callback.clear();
}

void WatchTowerLink::Describe(TypeBuilder<WatchTowerLink>& t) {
  t.Field("_garbagePrefab", &WatchTowerLink::_garbagePrefab)
      .Field("_towers", &WatchTowerLink::_towers)
      .Method("OnLinkDestroyed", &WatchTowerLink::OnLinkDestroyed);
}

}  // namespace App::GameScene::Entities
