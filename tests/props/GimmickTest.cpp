/*
 * Tests the switch, gate, ball and vacuum machine together and one by one, with the enemies and
 * towers they act on. BuildCourse wires the switch's push event to the other three, and the tests
 * then either move the runner onto the switch or call a gimmick's own start method. Time is
 * advanced by frames or seconds between actions, because triggers, launches and swallowing take
 * effect only as the simulation runs. References to the gimmicks turn false when their objects are
 * destroyed, and several checks rely on that.
 */
#include <string>
#include <vector>

#include "PropScenario.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "player/Bag.h"
#include "props/GimmickBullet.h"
#include "props/GimmickGate.h"
#include "props/GimmickSwitch.h"
#include "props/GimmickVacuumMachine.h"
#include "props/WatchTower.h"
#include "props/WatchTowerFloor.h"

namespace {

using App::GameScene::Entities::Bag;
using App::GameScene::Entities::Enemy;
using App::GameScene::Entities::GimmickBullet;
using App::GameScene::Entities::GimmickGate;
using App::GameScene::Entities::GimmickSwitch;
using App::GameScene::Entities::GimmickVacuumMachine;
using App::GameScene::Entities::WatchTower;
using App::GameScene::Entities::WatchTowerFloor;

// Describes one placed template as layout data, with optional field overrides grouped by component
// name.
nlohmann::json Placed(const std::string& prefab, const std::string& name, const glm::vec3& at,
                      const nlohmann::json& overrides = nlohmann::json::object()) {
  return {{"prefab", prefab}, {"name", name}, {"transform", {{"position", {at.x, at.y, at.z}}}}, {"overrides", overrides}};
}

// The real gimmick templates wired as a layout wires them: one switch at z = -10 drives a gate,
// a ball and a vacuum machine. Enemies and towers come from their real templates too.
class GimmickTest : public PropScenario {
 protected:
  // May be called again within one test: the members then point at the new course, while the push
  // count keeps running.
  void BuildCourse(float ballLife = 2.5f) {
    // Each target names an object and the component on it, so these entries depend on the names
    // given to the children below.
    const nlohmann::json wiring = nlohmann::json::array({
        {{"target", "@Gate:GimmickGate"}, {"method", "OnPushButton"}},
        {{"target", "@Ball:GimmickBullet"}, {"method", "OnPushButton"}},
        {{"target", "@Machine:GimmickVacuumMachine"}, {"method", "OnSwitchPushed"}},
    });
    GameObject* course = Build(
        {{"name", "Gimmicks"},
         {"children",
          {Placed("Prefabs/Props/GimmickSwitch", "Switch", {0, 0, -10}, {{"GimmickSwitch", {{"_onPushEvent", wiring}}}}),
           Placed("Prefabs/Props/GimmickGate", "Gate", {0, 0, -5}),
           Placed("Prefabs/Props/GimmickBall", "Ball", {8, 0, -10}, {{"GimmickBullet", {{"_lifeTime", ballLife}}}}),
           Placed("Prefabs/Props/GimmickVacuumMachine", "Machine", {-8, 0, 10})}}});
    ASSERT_NE(course, nullptr);
    // One frame has to pass before the tests use the gimmicks, so that they have started.
    test.RunFrames(1);
    button = course->transform().Find("Switch");
    pressSwitch = course->GetComponentInChildren<GimmickSwitch>();
    gate = course->GetComponentInChildren<GimmickGate>();
    ball = course->GetComponentInChildren<GimmickBullet>();
    machine = course->GetComponentInChildren<GimmickVacuumMachine>();
    ASSERT_TRUE(pressSwitch && gate && ball && machine);
    // Counts pushes beside the wired targets, so a test can tell a second push from gimmicks that
    // merely ignore one.
    pressSwitch->OnPush().AddListener([this] { ++pushes; });
  }

  // The runner (kinematic here) set down somewhere; triggers notice it at the next step.
  void PutRunner(const glm::vec3& at) {
    player->transform().SetPosition(at);
    test.RunFrames(2);
  }

  // Returns null if the figure could not be built; the frame run here lets the enemy start before
  // a test uses it.
  Enemy* SpawnEnemy(const std::string& name, const glm::vec3& at) {
    GameObject* root = Build({{"name", "Figures"}, {"children", {Placed("Prefabs/Humans/EnemyNormal", name, at)}}});
    test.RunFrames(1);
    return root ? root->GetComponentInChildren<Enemy>() : nullptr;
  }

  Transform* button = nullptr;
  Ref<GimmickSwitch> pressSwitch;
  Ref<GimmickGate> gate;
  Ref<GimmickBullet> ball;
  Ref<GimmickVacuumMachine> machine;
  int pushes = 0;
};

TEST_F(GimmickTest, RunnerPressesTheSwitchOnceAndEverythingWiredToItStarts) {
  BuildCourse();
  Transform* cap = button->Find("Button");
  ASSERT_NE(cap, nullptr);
  // The enemy stands right on the switch, at z = -10, so only its kind can keep the button from
  // being pressed.
  Enemy* enemy = SpawnEnemy("Stepper", {0.0f, 0.0f, -10.0f});
  ASSERT_NE(enemy, nullptr);
  test.RunFrames(3);
  EXPECT_EQ(pushes, 0) << "an enemy does not press the switch";
  EXPECT_TRUE(gate);

  PutRunner({0.0f, 0.0f, -10.0f});
  EXPECT_EQ(pushes, 1);
  // Stepping 10 units off and back enters the trigger a second time, which must not count as
  // another push.
  PutRunner({0.0f, 0.0f, -20.0f});
  PutRunner({0.0f, 0.0f, -10.0f});
  EXPECT_EQ(pushes, 1) << "running over it again presses nothing";
  test.RunSeconds(0.3f);
  EXPECT_NEAR(cap->localPosition().y, 0.0f, 1e-4f) << "the button has sunk";
  EXPECT_FALSE(gate) << "the gate opened";
  EXPECT_TRUE(ball && ball->IsActive());
  EXPECT_TRUE(machine->IsDone());
}

TEST_F(GimmickTest, BallLivesItsLifeTimeAfterTheLaunchAndStaysForGoodWithNone) {
  BuildCourse(1.0f);
  ball->OnPushButton();
  // Checks on either side of the 1 s life: still there at 0.95 s, gone at 1.05 s.
  test.RunSeconds(0.95f);
  ASSERT_TRUE(ball);
  EXPECT_GT(glm::length(ball->GetComponent<Rigidbody>()->velocity()), 5.0f) << "launched";
  test.RunSeconds(0.1f);
  EXPECT_FALSE(ball);

  // With a life time of 0 the ball turns inactive within a frame of its launch, yet its object
  // stays in the scene.
  BuildCourse(0.0f);
  ball->OnPushButton();
  test.RunFrames(1);
  EXPECT_FALSE(ball->IsActive());
  test.RunSeconds(2.0f);
  EXPECT_TRUE(ball);
}

TEST_F(GimmickTest, BallReboundsAtAFifthOfItsSpeed) {
  BuildCourse();
  Rigidbody* body = ball->GetComponent<Rigidbody>();
  body->SetVelocity({0.0f, 0.0f, 10.0f});
  test.RunFrames(1);
  // The velocity is read again after the frame, since the simulation may have changed it. An
  // approach at 10 along z would come back at -2.
  const glm::vec3 before = body->velocity();
  ball->AddReverseImpact();
  EXPECT_NEAR(body->velocity().z, -0.2f * before.z, 1e-3f);
  EXPECT_EQ(ball->Power(), BulletPower::Maximum);
}

// The ball rolls through a row of enemies, and through a large tower's floor, but a small tower
// heeds only the player's own shot.
TEST_F(GimmickTest, LaunchedBallKillsEnemiesAndBreaksLargeTowersOnly) {
  BuildCourse();
  std::vector<Enemy*> row;
  // The row stands at z = -6, -3 and 0, in line between the ball at z = -10 and the large tower at
  // z = 8.
  for (int i = 0; i < 3; ++i) row.push_back(SpawnEnemy("Row" + std::to_string(i), {8.0f, 0.0f, -6.0f + 3.0f * i}));
  GameObject* large = Build({{"name", "Towers"},
                             {"children",
                              {Placed("Prefabs/Props/WatchTowerLarge", "Large", {8, 0, 8}),
                               Placed("Prefabs/Props/WatchTower", "Small", {-4, 0, -10})}}});
  ASSERT_NE(large, nullptr);
  test.RunFrames(1);
  // Held as references because the ball may destroy the floor; the check below accepts a destroyed
  // floor as well as a dead one.
  const Ref<WatchTowerFloor> lowest(large->transform().Find("Large/Floor1")->gameObject().GetComponent<WatchTowerFloor>());
  const Ref<WatchTower> small(large->GetComponentInChildren<WatchTower>());
  ball->OnPushButton();
  test.RunSeconds(2.0f);
  for (const Enemy* enemy : row) EXPECT_FALSE(enemy->IsAlive()) << enemy->name();
  EXPECT_FALSE(lowest && lowest->IsAlive()) << "the large tower lost its lowest floor";

  // The second ball starts 4 units short of the small tower on the same x, so it has the tower in
  // its path.
  GameObject* second = Build({{"name", "Balls"}, {"children", {Placed("Prefabs/Props/GimmickBall", "Ball2", {-4, 0, -14})}}});
  test.RunFrames(1);
  second->GetComponentInChildren<GimmickBullet>()->OnPushButton();
  test.RunSeconds(1.0f);
  EXPECT_TRUE(small && small->IsAlive());
}

// What the machine swallows is gone; the runner's bag gains nothing, and a second start does not
// lengthen its run.
TEST_F(GimmickTest, VacuumMachineRunsOnceAndSwallowsWithoutFillingTheBag) {
  BuildCourse();
  // Stands 3 units in front of the machine, in the spot where the later enemy is put as well.
  Enemy* early = SpawnEnemy("Early", {-8.0f, 0.0f, 7.0f});
  test.RunSeconds(1.0f);
  EXPECT_TRUE(early->IsAlive()) << "an idle machine swallows nothing";

  machine->OnSwitchPushed();
  test.RunSeconds(1.5f);
  EXPECT_FALSE(early->IsAlive());
  machine->OnSwitchPushed();
  // The second start came 1.5 s into the run. Had it begun a new five seconds, the machine would
  // run until 6.5 s and take the late enemy, which is watched until about 6.1 s.
  test.RunSeconds(3.6f);  // 5.1 s after the first start
  Enemy* late = SpawnEnemy("Late", {-8.0f, 0.0f, 7.0f});
  test.RunSeconds(1.0f);
  EXPECT_TRUE(late->IsAlive()) << "the machine stopped after its own five seconds";
  EXPECT_EQ(player->GetComponentInChildren<Bag>()->Amount(), 0);
}

}  // namespace
