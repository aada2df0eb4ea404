/*
 * Keeps a vector for the call order and a set for membership; marked removals are swept from both
 * before the pass calls the remaining objects.
 */
#include "stage/UpdateDispatcher.h"

#include <algorithm>

namespace App::GameScene::Libs::UpdateDispatchers {

void UpdateDispatcher::Add(IUpdatable* updatable) {
  // Adding a registered object again changes nothing, so it is still called once per pass.
  if (_members.insert(updatable).second) _updatables.push_back(updatable);
}

void UpdateDispatcher::Remove(IUpdatable* updatable) {
  if (_members.contains(updatable)) _removing.insert(updatable);
}

void UpdateDispatcher::Update() {
  if (!_removing.empty()) {
    std::erase_if(_updatables, [this](const IUpdatable* u) { return _removing.contains(u); });
    for (const IUpdatable* u : _removing) _members.erase(u);
    _removing.clear();
  }
  // Indexed: nothing is added during a pass, and removals only mark.
  for (size_t i = 0; i < _updatables.size(); ++i) _updatables[i]->UpdateObject();
}

}  // namespace App::GameScene::Libs::UpdateDispatchers
