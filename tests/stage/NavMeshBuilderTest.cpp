#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_flow/GameTypes.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/PrefabCompiler.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Objects.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/testing/TestRuntime.h"

namespace {

// Notes, as it wakes, whether the course it stands on has its navigation mesh yet.
class MeshWitness final : public Behaviour {
 public:
  void Awake() override {
    const NavMeshSurface* surface = FindObjectOfType<NavMeshSurface>();
    sawMesh = surface && surface->hasNavMesh();
  }
  static void Describe(TypeBuilder<MeshWitness>&) {}
  bool sawMesh = false;
};

nlohmann::json Witness(const std::string& name) {
  return {{"name", name}, {"components", {{{"type", "MeshWitness"}}}}};
}

// The stage's real builder wakes ahead of every other component of the layout it is in (its
// execution order), so what stands on the course finds the mesh built wherever the layout lists
// the builder: here after one witness and before another.
TEST(NavMeshBuilderTest, TheMeshIsBuiltBeforeAnythingElseInTheLayoutWakes) {
  RegisterGameTypes();
  TypeRegistry::Instance().Add<MeshWitness>("MeshWitness");
  TestRuntime test{NOZZLE_ASSETS_DIR};
  const nlohmann::json course = {
      {"name", "Course"},
      {"components", {{{"type", "NavMeshSurface"}}, {{"type", "NavMeshBuilder"}}}},
      {"children",
       {{{"name", "Ground"},
         {"layer", "Ground"},
         {"transform", {{"position", {0, -0.5, 0}}}},
         {"components", {{{"type", "BoxCollider"}, {"_size", {10, 1, 20}}}}}}}}};
  const nlohmann::json layout = {{"name", "Layout"}, {"children", {Witness("Before"), course, Witness("After")}}};
  LoadErrors errors;
  const std::shared_ptr<Prefab> prefab = CompilePrefab(layout, "builder layout", errors);
  ASSERT_NE(prefab, nullptr) << errors.Summary();
  ASSERT_NE(Instantiate(*prefab), nullptr);
  const std::vector<MeshWitness*> witnesses = FindObjectsOfType<MeshWitness>();
  ASSERT_EQ(witnesses.size(), 2u);
  for (const MeshWitness* witness : witnesses) EXPECT_TRUE(witness->sawMesh) << witness->name();
  EXPECT_TRUE(test.errors().empty()) << test.errors().front();
}

}  // namespace
