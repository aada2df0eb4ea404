/*
 * Checks that a component with an early execution order builds the mesh before other objects
 * created together with it wake. Each test compiles a JSON layout that lists two probes ahead of
 * the course, instantiates it and reads what the probes noted while waking. The order of waking
 * gathers in one global list, which is cleared before each test. The layouts name components by
 * their registered names, so registration comes first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "TestFloorBox.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/PrefabCompiler.h"
#include "platform/core/Objects.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/testing/TestRuntime.h"

namespace {

std::vector<std::string> g_woken;

// Builds its object's surface when it wakes, early, as a stage's builder does.
class EarlyBuilder final : public Behaviour {
 public:
  // Lower orders wake first, which puts the builder ahead of the probes, as they declare no order.
  static constexpr int kExecutionOrder = -103;
  void Awake() override {
    g_woken.push_back("builder");
    if (auto* surface = GetComponent<NavMeshSurface>()) surface->BuildNavMesh();
  }
  static void Describe(TypeBuilder<EarlyBuilder>&) {}
};

// Notes, when it wakes, whether the course's mesh is built.
class MeshProbe final : public Behaviour {
 public:
  void Awake() override {
    // Searches all objects, because the probe stands beside the course and not under it.
    const NavMeshSurface* surface = FindObjectOfType<NavMeshSurface>();
    sawMesh = surface && surface->hasNavMesh();
    g_woken.push_back(name());
  }
  static void Describe(TypeBuilder<MeshProbe>&) {}
  bool sawMesh = false;
};

// The braces matter: a list of pairs that start with a string becomes a JSON object, so the extra
// pair around the component makes an array of one.
nlohmann::json Probe(const std::string& name, float z) {
  return {{"name", name}, {"transform", {{"position", {0, 0, z}}}}, {"components", {{{"type", "MeshProbe"}}}}};
}

// The course with its builder listed after everything that stands on it.
nlohmann::json Course() {
  // The floor is 1 high and centred at -0.5, so its top is at 0, where the probes stand.
  return {{"name", "Course"},
          {"components", {{{"type", "NavMeshSurface"}}, {{"type", "EarlyBuilder"}}}},
          {"children",
           {{{"name", "Floor"},
             {"transform", {{"position", {0, -0.5, 0}}}},
             {"components", {{{"type", "TestFloorBox"}, {"_size", {10, 1, 20}}}}}}}}};
}

class WakeOrderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterNavigationTestTypes();
    TypeRegistry::Instance().Add<EarlyBuilder>("EarlyBuilder");
    TypeRegistry::Instance().Add<MeshProbe>("MeshProbe");
  }
  void SetUp() override { g_woken.clear(); }

  static std::shared_ptr<Prefab> Compile(const nlohmann::json& json) {
    LoadErrors errors;
    std::shared_ptr<Prefab> prefab = CompilePrefab(json, "wake order layout", errors);
    EXPECT_NE(prefab, nullptr) << errors.Summary();
    return prefab;
  }

  static void ExpectEveryProbeSawTheMesh() {
    const std::vector<MeshProbe*> probes = FindObjectsOfType<MeshProbe>();
    ASSERT_EQ(probes.size(), 2u);
    for (const MeshProbe* probe : probes) EXPECT_TRUE(probe->sawMesh) << probe->name();
    // Whole-list equality also shows that each woke once and that the probes kept their order in
    // the layout.
    EXPECT_EQ(g_woken, (std::vector<std::string>{"builder", "Near", "Far"}));
  }

  TestRuntime test{NOZZLE_TEST_DATA_DIR};
};

TEST_F(WakeOrderTest, BuilderListedLastInALayoutBuildsBeforeTheOthersWake) {
  const auto layout = Compile({{"name", "Layout"}, {"children", {Probe("Near", -5), Probe("Far", 5), Course()}}});
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(Instantiate(*layout), nullptr);
  ExpectEveryProbeSawTheMesh();
}

TEST_F(WakeOrderTest, BuilderInTheLastRootOfASceneBuildsBeforeTheOtherRootsWake) {
  const auto scene = Compile({{"name", "Scene"}, {"children", {Probe("Near", -5), Probe("Far", 5), Course()}}});
  ASSERT_NE(scene, nullptr);
  // Here the three children become separate roots of the active scene, so the order has to hold
  // across roots and not just within one object tree.
  InstantiateSceneRoots(*scene, test.runtime().activeScene());
  ExpectEveryProbeSawTheMesh();
}

}  // namespace
