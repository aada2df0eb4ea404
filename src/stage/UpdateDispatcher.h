#pragma once
// Calls UpdateObject() on its registered objects once per pass, in the order they were added.
// Removal waits for the start of the next pass, so an object that dies during a pass does not
// disturb it.
#include <cstddef>
#include <unordered_set>
#include <vector>

#include "game_common/IUpdatable.h"

namespace App::GameScene::Libs::UpdateDispatchers {

class UpdateDispatcher {
 public:
  void Add(IUpdatable* updatable);
  void Remove(IUpdatable* updatable);
  void Update();

  bool Contains(const IUpdatable* updatable) const { return _members.contains(updatable); }
  size_t Count() const { return _members.size(); }
  size_t PendingRemovals() const { return _removing.size(); }

 private:
  std::unordered_set<const IUpdatable*> _removing;
  std::unordered_set<const IUpdatable*> _members;
  std::vector<IUpdatable*> _updatables;  // the members in the order added
};

}  // namespace App::GameScene::Libs::UpdateDispatchers
