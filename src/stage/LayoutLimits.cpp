#include "stage/LayoutLimits.h"

#include <algorithm>
#include <map>

#include "platform/assets/Prefab.h"
#include "platform/assets/PrefabRules.h"

namespace App::GameScene::Libs {
namespace {

// Counts saturate here, so nested copies of copies cannot wrap around.
constexpr uint64_t kCountCap = UINT64_MAX / 4;

struct Tally {
  uint64_t objects = 0;
  uint64_t enemies = 0;
};

bool Has(const PrefabNode& node, std::string_view typeName) {
  const std::vector<const TypeInfo*> types = node.EffectiveComponents();
  return std::any_of(types.begin(), types.end(), [&](const TypeInfo* type) {
    return type && (type->name == typeName || std::find(type->bases.begin(), type->bases.end(), typeName) != type->bases.end());
  });
}

// What a subtree holds, as it would be instantiated. A nested prefab's nodes are shared by all its
// copies, so each is counted once and the sum stays linear in the files' size.
class Counter {
 public:
  Tally Of(const PrefabNode& node) {
    if (const auto known = _tallies.find(&node); known != _tallies.end()) return known->second;
    Tally tally{1, Has(node, "Enemy") ? 1u : 0u};
    for (const PrefabNode* child : node.EffectiveChildren()) {
      const Tally below = Of(*child);
      tally.objects = std::min(kCountCap, tally.objects + below.objects);
      tally.enemies = std::min(kCountCap, tally.enemies + below.enemies);
    }
    return _tallies[&node] = tally;
  }

 private:
  std::map<const PrefabNode*, Tally> _tallies;
};

// The zones this file places (not those inside nested prefabs), each with its JSON path.
void CheckZones(const PrefabNode& node, const std::string& pointer, Counter& counter, const std::string& file,
                LoadErrors& problems) {
  if (Has(node, "StageZone")) {
    const uint64_t enemies = counter.Of(node).enemies;
    if (enemies > LayoutLimits::kEnemiesPerZone) {
      problems.Add(file, pointer.empty() ? "/" : pointer,
                   "the zone '" + node.EffectiveName() + "' holds " + std::to_string(enemies) + " enemies; a zone may hold at most " +
                       std::to_string(LayoutLimits::kEnemiesPerZone));
    }
  }
  for (size_t i = 0; i < node.children.size(); ++i) {
    CheckZones(node.children[i], pointer + "/children/" + std::to_string(i), counter, file, problems);
  }
}

}  // namespace

void LayoutLimits::Check(const PrefabNode& root, const std::string& file, LoadErrors& problems) {
  Counter counter;
  const Tally all = counter.Of(root);
  if (all.objects > kObjectsPerLayout) {
    problems.Add(file, "", "the layout holds " + std::to_string(all.objects) + " objects; a layout may hold at most " +
                               std::to_string(kObjectsPerLayout));
  }
  if (all.enemies > kEnemiesPerStage) {
    problems.Add(file, "", "the layout holds " + std::to_string(all.enemies) + " enemies; a stage may hold at most " +
                               std::to_string(kEnemiesPerStage));
  }
  CheckZones(root, "", counter, file, problems);
}

void LayoutLimits::Register() { PrefabRules::Add("Prefabs/Stages/", Check); }

}  // namespace App::GameScene::Libs
