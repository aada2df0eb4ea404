/*
 * Builds a small stage in code, with a falling board bridging two stretches of ground, and checks
 * what happens when a runner steps on it. SetUp compiles the layout, runs the stage's
 * initialisation so that the walkable mesh exists, and only then switches on the figures' agents.
 * Tests place a kinematic runner on the board, run frames until the falling event is recorded, and
 * look at the board, the mesh and the figures. Timing and the number of falls come from the times
 * that event leaves in a shared list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "enemies/Enemy.h"
#include "game_flow/GameTypes.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/PrefabCompiler.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestRuntime.h"
#include "stage/FallingBoard.h"
#include "stage/Stage.h"

namespace {

using App::GameScene::Entities::Enemy;
using App::GameScene::Entities::FallingBoard;
using App::GameScene::Entities::Stage;

constexpr glm::vec3 kBoardCentre{0.0f, 0.0f, 2.0f};  // the board spans z 0..4, x -2..2

// The box is 1 high and centred at -0.5, so its top lies at height 0, level with the figures'
// feet. The z given is the middle of the stretch, not its start.
nlohmann::json Ground(const std::string& name, float z, float length) {
  return {{"name", name},
          {"layer", "Ground"},
          {"transform", {{"position", {0, -0.5, z}}}},
          {"components", {{{"type", "BoxCollider"}, {"_size", {12, 1, length}}}}}};
}

// Uses the real enemy prefab, so its tag, body and agent are those of the game.
nlohmann::json Figure(const std::string& name, const glm::vec3& at) {
  return {{"prefab", "Prefabs/Humans/EnemyNormal"}, {"name", name}, {"transform", {{"position", {at.x, at.y, at.z}}}}};
}

// A stage whose course is ground, the real board template, more ground; its builder listed last.
class FallingBoardTest : public ::testing::Test {
 protected:
  // The component names in the layout can only be turned into objects once their types are
  // registered.
  FallingBoardTest() { RegisterGameTypes(); }

  void SetUp() override {
    // Near covers z -20 to 0 and Far z 4 to 24, both x -6 to 6. The board is the only way over the
    // gap between them, so when it falls Far is cut off.
    const nlohmann::json course = {
        {"name", "Course"},
        {"children",
         {Ground("Near", -10.0f, 20.0f),
          {{"prefab", "Prefabs/Props/FallingBoard"}, {"name", "Board"}, {"transform", {{"position", {0, 0, 2}}}}},
          Ground("Far", 14.0f, 20.0f)}},
        {"components", {{{"type", "NavMeshSurface"}, {"_agentRadius", 0.3}}, {{"type", "NavMeshBuilder"}}}}};
    // The two OnBoard figures stand within the board's x -2 to 2 and z 0 to 4; Visitor and Walker
    // start on Near, clear of it.
    const nlohmann::json layout = {
        {"name", "StageTest"},
        {"components", {{{"type", "Stage"}, {"_startPosition", "@Start"}}}},
        {"children",
         {{{"name", "Start"}},
          {{"name", "Figures"},
           {"children",
            {Figure("OnBoardA", {-1, 0, 1.5}), Figure("OnBoardB", {1, 0, 2.5}), Figure("Visitor", {4, 0, -3}),
             Figure("Walker", {-4, 0, -5})}}},
          course}}};
    LoadErrors errors;
    const std::shared_ptr<Prefab> prefab = CompilePrefab(layout, "falling board layout", errors);
    ASSERT_NE(prefab, nullptr) << errors.Summary();
    stage = Instantiate(*prefab)->GetComponent<Stage>();
    // Initialisation is a routine spread over frames; the frames after it let it run before the
    // board is looked up.
    stage->StartRoutine(stage->Initialize(false, false));
    test.RunFrames(2);
    board = FindObjectOfType<FallingBoard>();
    ASSERT_NE(board, nullptr);
    // Each fall adds its time, so the list gives both the moment and the count.
    board->OnStartFalling().Add([this] { falls.push_back(Time::time()); });
    for (Enemy* enemy : FindObjectsOfType<Enemy>()) {
      // Comes after the stage has been set up, because an agent needs a mesh to stand on.
      enemy->EnableNavMeshAgent();
      figures[enemy->name()] = enemy;
    }
    test.RunFrames(1);
  }

  // Any error logged during a test fails it, even if its own checks passed.
  void TearDown() override { EXPECT_TRUE(test.errors().empty()) << test.errors().front(); }

  // A runner stand-in: a kinematic capsule tagged as the runner, moved like a body.
  Rigidbody* MakeRunner(const glm::vec3& at) {
    GameObject* runner = GameObject::Create("Runner");
    runner->SetTag("PlayerUnit");
    runner->SetLayer(LayerMask::NameToLayer("Player"));
    runner->transform().SetPosition(at);
    auto* body = runner->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    auto* capsule = runner->AddComponent<CapsuleCollider>();
    // Raises the capsule so that the runner's position is at its feet and not at its middle.
    capsule->SetCenter({0.0f, 0.9f, 0.0f});
    return body;
  }

  // True if the mesh has a point within 0.2 of the given one, a distance small enough that ground
  // beyond the board's edge cannot answer for its centre.
  bool Walkable(const glm::vec3& at) const {
    return const_cast<TestRuntime&>(test).navigation().SamplePosition(at, 0.2f).has_value();
  }

  TestRuntime test{NOZZLE_ASSETS_DIR};
  Stage* stage = nullptr;
  FallingBoard* board = nullptr;
  std::map<std::string, Enemy*> figures;
  std::vector<float> falls;
};

TEST_F(FallingBoardTest, TremblesAboutOneAndAHalfSecondsThenFallsOnceAndTheMeshLosesIt) {
  ASSERT_TRUE(Walkable(kBoardCentre));
  EXPECT_EQ(FallingBoard::MaskLayer, LayerMask::NameToLayer("NoCollisionToPlayerAndEnemy"));
  // At z 1 the runner is on the board from the start, so the delay is counted from the next frame.
  const Ref<Rigidbody> runner(MakeRunner({0.0f, 0.0f, 1.0f}));
  test.RunFrames(1);
  const float entered = Time::time();
  Transform& plate = board->transform();
  bool trembled = false;
  ASSERT_TRUE(test.RunUntil([&] {
    // Remembers any frame in which the plate was turned away from rest; by the time of the fall it
    // might be level again.
    trembled = trembled || plate.localRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return !falls.empty();
  }, 3.0f));
  EXPECT_TRUE(trembled);
  EXPECT_NEAR(falls.front() - entered, 1.5f, 0.1f);

  // The runner stands there through the whole tremble: still only one fall.
  test.RunSeconds(2.0f);
  EXPECT_EQ(falls.size(), 1u);
  EXPECT_FALSE(Walkable(kBoardCentre));
  // Only the board's part of the mesh may go; the ground in front of it must stay walkable.
  EXPECT_TRUE(Walkable({0.0f, 0.0f, -3.0f}));
  EXPECT_LT(board->transform().position().y, -5.0f) << "the board dropped away";
  // The board changes layer when it falls; the layer's name is checked at the start of the test.
  EXPECT_EQ(board->gameObject().layer(), FallingBoard::MaskLayer);
}

// The two figures on the board fall with it; one that came and went, and one walking elsewhere,
// keep their agents and none of them walks into the hole.
TEST_F(FallingBoardTest, FiguresOnTheBoardFallAndTheOthersKeepWalkingAroundTheHole) {
  Enemy* visitor = figures.at("Visitor");
  Rigidbody* visitorBody = visitor->GetComponent<Rigidbody>();
  // The agent is off while the body is moved by hand, as it would otherwise steer the figure
  // itself.
  visitor->GetComponent<NavMeshAgent>()->SetEnabled(false);
  // Onto the board for three frames and off again for three, long enough for both the entering and
  // the leaving to be noticed.
  visitorBody->MovePosition({1.0f, 0.0f, 3.0f});
  test.RunFrames(3);
  visitorBody->MovePosition({4.0f, 0.0f, -3.0f});
  test.RunFrames(3);
  visitor->EnableNavMeshAgent();
  test.RunFrames(1);
  std::vector<std::string> standing;
  for (const Ref<Enemy>& enemy : board->Enemies()) standing.push_back(enemy->name());
  // Sorted because the order in which the board met the figures does not matter.
  std::sort(standing.begin(), standing.end());
  EXPECT_EQ(standing, (std::vector<std::string>{"OnBoardA", "OnBoardB"}));

  MakeRunner({0.0f, 0.0f, 1.0f});
  ASSERT_TRUE(test.RunUntil([&] { return !falls.empty(); }, 3.0f));
  Enemy* walker = figures.at("Walker");
  walker->SetDestination({0.0f, 0.0f, 12.0f});  // beyond the hole: out of reach now
  visitor->SetDestination({4.0f, 0.0f, -9.0f});
  float walkerFurthest = -100.0f;
  for (int frame = 0; frame < 40 * 6; ++frame) {
    // The furthest z is taken over all 240 frames, so a figure that stepped over the edge and came
    // back is caught too.
    test.RunFrames(1);
    walkerFurthest = std::max(walkerFurthest, walker->transform().position().z);
  }
  for (const char* name : {"OnBoardA", "OnBoardB"}) {
    Enemy* fallen = figures.at(name);
    // A figure falls only if its agent lets go and its body is no longer kinematic; with either
    // left as it was, it would hang in the air.
    EXPECT_FALSE(fallen->GetComponent<NavMeshAgent>()->enabled()) << name;
    EXPECT_FALSE(fallen->GetComponent<Rigidbody>()->isKinematic()) << name;
    EXPECT_LT(fallen->transform().position().y, -3.0f) << name;
  }
  EXPECT_TRUE(walker->GetComponent<NavMeshAgent>()->isOnNavMesh());
  // The ground ends at z 0 and the mesh stops about one agent radius, 0.3, before it. The walker
  // should halt near -0.3, inside the range of -1.5 to 0.
  EXPECT_LT(walkerFurthest, 0.0f) << "walked into the hole";
  EXPECT_GT(walkerFurthest, -1.5f) << "stopped short of the edge";
  EXPECT_TRUE(visitor->GetComponent<NavMeshAgent>()->isOnNavMesh());
  EXPECT_LT(visitor->transform().position().z, -7.0f) << "the visitor walked on";
}

// Only a figure that is an enemy in both tag and component is counted.
TEST_F(FallingBoardTest, OnlyTaggedEnemiesWithTheComponentAreCounted) {
  // Has the tag, a body and a capsule on the board but no Enemy component, so the tag alone must
  // not get it listed.
  GameObject* impostor = GameObject::Create("Impostor");
  impostor->SetTag("Enemy");
  impostor->transform().SetPosition({0.0f, 0.0f, 2.0f});
  impostor->AddComponent<Rigidbody>()->SetIsKinematic(true);
  impostor->AddComponent<CapsuleCollider>()->SetCenter({0.0f, 0.9f, 0.0f});
  test.RunFrames(2);
  for (const Ref<Enemy>& enemy : board->Enemies()) EXPECT_NE(enemy->name(), "Impostor");
  // The size check also catches an entry added for the impostor under another name; the two are
  // the figures placed on the board.
  EXPECT_EQ(board->Enemies().size(), 2u);
}

}  // namespace
