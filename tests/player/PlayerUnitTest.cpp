/*
 * Drives a player unit from its template through physics steps and checks its state, motion and
 * contacts. The fixture lays a floor and spawns the unit; a test gives a command such as Run or
 * Move, steps the simulation so that animator, physics and trigger volumes can act on it, then
 * reads the result from the unit's parts. Animator triggers and collider switches can be read
 * before the step, while animator states and positions need it. The speed modifiers are static
 * members of PlayerUnit, and the tests that vary them write them before calling Move.
 */
#include <cmath>

#include <nlohmann/json.hpp>

#include "PlayerScenario.h"
#include "game_common/ConstValue.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/PrefabCompiler.h"
#include "stage/EnemyActivator.h"
#include "stage/EnemyGroup.h"

namespace {

using App::GameScene::Libs::Direction;
using App::Libs::ConstValue;

class PlayerUnitTest : public PlayerScenario {
 protected:
  void SetUp() override {
    Floor();
    unit = Spawn();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use the unit
    // without a null check of their own.
    ASSERT_NE(unit, nullptr) << "the template loads";
  }
  PlayerUnit* unit = nullptr;
};

// Width and suction are separate switches: the object of area 0 is active from the start while
// those of the wider two are not, yet its collider stays off until the unit runs.
TEST_F(PlayerUnitTest, StartsIdleWithTheIntakeOffAndAnEmptyBag) {
  EXPECT_TRUE(unit->IsValid());
  EXPECT_TRUE(unit->IsAlive());
  EXPECT_FALSE(unit->IsInGoal());
  EXPECT_TRUE(Anim(*unit).IsInState(ConstValue::Anim::Idle));
  EXPECT_EQ(BagOf(*unit).Amount(), 0);
  EXPECT_TRUE(Area(*unit, 0).gameObject().activeSelf());
  EXPECT_FALSE(Area(*unit, 1).gameObject().activeSelf());
  EXPECT_FALSE(Area(*unit, 2).gameObject().activeSelf());
  EXPECT_FALSE(AreaCollider(*unit, 0).enabled()) << "the bag switches its area off when the unit starts";
  EXPECT_NE(unit->Aspirator(), nullptr);
}

TEST_F(PlayerUnitTest, RunTwiceSetsTheTriggersOnceAndSwitchesTheIntakeOn) {
  Animator& anim = Anim(*unit);
  unit->Run();
  EXPECT_TRUE(anim.IsTriggerSet(ConstValue::Anim::Run));
  EXPECT_TRUE(AreaCollider(*unit, 0).enabled());
  // The step lets the animator consume the Run trigger. Without it the trigger from the first call
  // would still be set, and the check after the second Run could not tell a repeat from a
  // leftover.
  Step();
  EXPECT_TRUE(anim.IsInState(ConstValue::Anim::Run));
  EXPECT_FALSE(anim.IsTriggerSet(ConstValue::Anim::Run)) << "the transition took it";
  unit->Run();
  EXPECT_FALSE(anim.IsTriggerSet(ConstValue::Anim::Run)) << "already running";
  unit->Stop();
  EXPECT_TRUE(anim.IsTriggerSet(ConstValue::Anim::Idle));
  EXPECT_FALSE(AreaCollider(*unit, 0).enabled());
  Step();
  EXPECT_TRUE(anim.IsInState(ConstValue::Anim::Idle));
}

// Stop acts on a running unit and otherwise returns with velocities and triggers untouched. No
// step runs in between, so gravity and drag cannot alter the values, and the zeroes can be
// compared exactly.
TEST_F(PlayerUnitTest, StopZeroesTheVelocitiesOnlyWhileRunning) {
  Rigidbody& body = Body(*unit);
  body.SetVelocity({1.0f, 0.0f, 2.0f});
  body.SetAngularVelocity({0.0f, 3.0f, 0.0f});
  unit->Stop();
  EXPECT_FLOAT_EQ(body.velocity().x, 1.0f) << "not running: nothing to stop";
  EXPECT_FLOAT_EQ(body.velocity().z, 2.0f);
  EXPECT_FLOAT_EQ(body.angularVelocity().y, 3.0f);
  EXPECT_FALSE(Anim(*unit).IsTriggerSet(ConstValue::Anim::Idle));
  unit->Run();
  unit->Stop();
  EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
  EXPECT_EQ(body.angularVelocity(), glm::vec3(0.0f));
}

TEST_F(PlayerUnitTest, DanceSetsTheClearTrigger) {
  unit->Dance();
  Step();
  EXPECT_TRUE(Anim(*unit).IsInState(ConstValue::Anim::Clear));
}

// A yaw of 90 degrees turns +Z into +X, so a unit that took over the facing has a forward x of 1.
TEST_F(PlayerUnitTest, SetPositionTakesTheWorldPlaceAndFacingOfTheNode) {
  GameObject* start = GameObject::Create("Start");
  start->transform().SetPosition({3.0f, 0.0f, 4.0f});
  start->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  unit->SetPosition(start->transform());
  Step();
  EXPECT_NEAR(unit->transform().position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(unit->transform().position().z, 4.0f, 1e-3f);
  EXPECT_NEAR(unit->transform().forward().x, 1.0f, 1e-4f);
}

TEST_F(PlayerUnitTest, RunsAboutATenthAndAHalfUnitPerStepAlongTheFloor) {
  unit->Run();
  const glm::vec3 from = unit->transform().position();
  constexpr int kSteps = 50;
  for (int i = 0; i < kSteps; ++i) {
    unit->Move({1.0f, 0.0f});
    Step();
    // The simulation takes back a fifth of the overlap per step, so the 0.05 nudge settles the
    // body 0.2 into the floor; it must neither sink further nor lift off.
    EXPECT_LE(unit->transform().position().y, 0.001f) << "pressed onto the floor, step " << i;
    EXPECT_GE(unit->transform().position().y, -0.21f) << "held by the floor, step " << i;
  }
  // Averaging over 50 steps evens out single-step noise: the tolerance of 0.002 per step allows
  // 0.1 units over the whole run.
  const glm::vec3 travelled = unit->transform().position() - from;
  EXPECT_NEAR(travelled.z / kSteps, PlayerUnit::DefaultVelocityModifier, 0.002f);
  EXPECT_NEAR(travelled.x, 0.0f, 1e-3f);
  EXPECT_TRUE(AreaCollider(*unit, 0).enabled());
  EXPECT_TRUE(unit->IsAlive());
}

// One row of the gesture table. The direction holds the gesture's strength, then its heading in
// degrees, with 0 along +Z and positive angles towards +X.
struct GestureCase {
  const char* name;
  Direction dir;
  bool vacuuming;             // the intake's suction effect plays
  float vacuumingModifier;
  float yaw;                  // after the step, 0..360
  float stepLength;           // horizontal distance moved in the step
  float animationSpeed;
};

class GestureTest : public PlayerUnitTest, public ::testing::WithParamInterface<GestureCase> {};

// The unit faces +Z; one Move, one physics step.
TEST_P(GestureTest, OneStepTurnsAtMostFifteenDegreesAndMovesAlongTheGesture) {
  const GestureCase& c = GetParam();
  // The modifier is static, so each case sets it, even those expecting 1.0; otherwise a value left
  // by an earlier case in the same process could decide the result.
  PlayerUnit::VacuumingVelocityModifier = c.vacuumingModifier;
  // Playing the effect is what makes the bag report that it is vacuuming. Run is not called, so
  // the slowdown is tied to the effect and not to the running state.
  if (c.vacuuming) Area(*unit, 0).PlayEffect();
  ASSERT_EQ(BagOf(*unit).IsVacuuming(), c.vacuuming);
  const glm::vec3 from = Body(*unit).position();
  unit->Move(c.dir);
  Step();
  // The distance is taken in the floor plane, so settling into the floor does not count as
  // movement. Each case moves some distance, which keeps the divisions by the length below valid.
  const glm::vec3 moved = Body(*unit).position() - from;
  const float length = std::hypot(moved.x, moved.z);
  EXPECT_NEAR(unit->transform().eulerAngles().y, c.yaw, 1e-2f);
  EXPECT_NEAR(length, c.stepLength, 1e-3f);
  const float heading = glm::radians(c.dir.Angle);
  EXPECT_NEAR(moved.x / length, std::sin(heading), 1e-3f) << "along the gesture, not the facing";
  EXPECT_NEAR(moved.z / length, std::cos(heading), 1e-3f);
  EXPECT_NEAR(Anim(*unit).speed(), c.animationSpeed, 1e-5f);
}

// The factors multiply. A full gesture ahead moves 0.13; a heading 20 degrees or more off the
// facing halves that to 0.065, and a vacuuming modifier of 0.5 halves it again to 0.0325 with
// animation speed 0.25. At 19.5 degrees the turn is already limited to 15 but the step stays full.
// A strength of 1.4 lengthens the step to 0.182 while the animation speed stops at 1. A left turn
// of 15 reads as 345.
INSTANTIATE_TEST_SUITE_P(
    Cases, GestureTest,
    ::testing::Values(GestureCase{"Ahead", {1.0f, 0.0f}, false, 1.0f, 0.0f, 0.13f, 1.0f},
                      GestureCase{"GentleRight", {1.0f, 10.0f}, false, 1.0f, 10.0f, 0.13f, 1.0f},
                      GestureCase{"JustBelowSharp", {1.0f, 19.5f}, false, 1.0f, 15.0f, 0.13f, 1.0f},
                      GestureCase{"Sharp", {1.0f, 20.0f}, false, 1.0f, 15.0f, 0.065f, 0.5f},
                      GestureCase{"HundredRight", {1.0f, 100.0f}, false, 1.0f, 15.0f, 0.065f, 0.5f},
                      GestureCase{"HundredLeft", {1.0f, -100.0f}, false, 1.0f, 345.0f, 0.065f, 0.5f},
                      GestureCase{"HalfGesture", {0.5f, 0.0f}, false, 1.0f, 0.0f, 0.065f, 0.5f},
                      GestureCase{"BeyondTheRadius", {1.4f, 0.0f}, false, 1.0f, 0.0f, 0.182f, 1.0f},
                      GestureCase{"VacuumingHalved", {1.0f, 0.0f}, true, 0.5f, 0.0f, 0.065f, 0.5f},
                      GestureCase{"VacuumingDefault", {1.0f, 0.0f}, true, 1.0f, 0.0f, 0.13f, 1.0f},
                      GestureCase{"HalvedButNotVacuuming", {1.0f, 0.0f}, false, 0.5f, 0.0f, 0.13f, 1.0f},
                      GestureCase{"SharpWhileVacuuming", {1.0f, 100.0f}, true, 0.5f, 15.0f, 0.0325f, 0.25f}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

// A still finger reads heading 90 with no strength: the unit must neither turn that way nor move.
TEST_F(PlayerUnitTest, AGestureOfNoStrengthKeepsTheFacingAndStandsWithTheIntakeOn) {
  unit->Run();
  const glm::vec3 from = Body(*unit).position();
  // At up to 15 degrees a step, a unit that followed the heading would face 90 after six steps, so
  // forty steps leave a wrong turn or a slow drift no room to hide.
  for (int i = 0; i < 40; ++i) {
    unit->Move({0.0f, 90.0f});
    Step();
  }
  const glm::vec3 moved = Body(*unit).position() - from;
  EXPECT_NEAR(std::hypot(moved.x, moved.z), 0.0f, 1e-3f);
  EXPECT_NEAR(unit->transform().eulerAngles().y, 0.0f, 1e-3f);
  EXPECT_TRUE(AreaCollider(*unit, 0).enabled());
  EXPECT_FLOAT_EQ(Anim(*unit).speed(), 0.0f);
}

// With the base speed at 0.26, a half gesture moves 0.26 x 0.5 = 0.13, while the animation speed
// follows the gesture alone and stays at 0.5.
TEST_F(PlayerUnitTest, TheBaseSpeedScalesTheStepButNotTheGait) {
  PlayerUnit::VelocityModifier = 0.26f;
  const glm::vec3 from = Body(*unit).position();
  unit->Move({0.5f, 0.0f});
  Step();
  EXPECT_NEAR(Body(*unit).position().z - from.z, 0.13f, 1e-3f);
  EXPECT_NEAR(Anim(*unit).speed(), 0.5f, 1e-5f);
}

TEST_F(PlayerUnitTest, AnImpactIsAForceSpreadOverOneStep) {
  unit->AddImpact({1.0f, 0.0f, 0.0f});
  Step();
  // 250 N on a body of mass 1 for 0.02 s, less drag and floor friction; an impulse would give 250.
  EXPECT_NEAR(Body(*unit).velocity().x, 5.0f, 0.25f);
}

TEST_F(PlayerUnitTest, FallingOffTheCourseKillsOnTheFirstFrameBelowTheDeathHeight) {
  unit->transform().SetPosition({0.0f, 0.0f, 80.0f});  // past the floor
  float lastHeight = 0.0f;
  for (int i = 0; i < 200 && unit->IsAlive(); ++i) {
    // Read before the step, so when the loop ends this holds the height of the last frame on which
    // the unit was still alive. Together with the height after the step it brackets the threshold
    // within one frame.
    lastHeight = unit->transform().position().y;
    Step();
  }
  ASSERT_FALSE(unit->IsAlive());
  EXPECT_GE(lastHeight, ConstValue::DeathThresholdHeight) << "alive on the frame before";
  EXPECT_LT(unit->transform().position().y, ConstValue::DeathThresholdHeight);
  EXPECT_FALSE(unit->gameObject().activeSelf());
  // Death also makes the body kinematic, so forces and gravity no longer move it.
  EXPECT_TRUE(Body(*unit).isKinematic());
}

struct HeightCase {
  const char* name;
  float height;
  bool alive;
};

// Checks the boundary itself: the comparison is strict, so a unit exactly at -10 lives and one at
// -10.001 dies.
class DeathHeightTest : public PlayerUnitTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(DeathHeightTest, OnlyBelowTheThresholdIsDeath) {
  Body(*unit).SetIsKinematic(true);  // held at the height, no fall during the step
  unit->transform().SetPosition({0.0f, GetParam().height, 0.0f});
  Step();
  EXPECT_EQ(unit->IsAlive(), GetParam().alive);
  EXPECT_EQ(unit->gameObject().activeSelf(), GetParam().alive);
}

INSTANTIATE_TEST_SUITE_P(Cases, DeathHeightTest,
                         ::testing::Values(HeightCase{"AtThreshold", -10.0f, true},
                                           HeightCase{"JustBelow", -10.001f, false}),
                         [](const ::testing::TestParamInfo<HeightCase>& info) { return std::string(info.param.name); });

// Entering and leaving the volume each set the flag. Clearing it by hand while the unit is inside
// separates the two: three more steps inside leave it false, so the later true can come only from
// the exit.
TEST_F(PlayerUnitTest, TheGoalCountsOnEntryAndOnExitAndStays) {
  Volume(ConstValue::Tags::Goal, {0.0f, 1.5f, 6.0f});
  Step();
  EXPECT_FALSE(unit->IsInGoal());
  unit->transform().SetPosition({0.0f, 0.0f, 6.0f});
  Step();
  EXPECT_TRUE(unit->IsInGoal()) << "on entry";
  unit->SetIsInGoal(false);  // as if the entry had been missed
  Step(3);
  EXPECT_FALSE(unit->IsInGoal()) << "staying inside changes nothing";
  unit->transform().SetPosition({0.0f, 0.0f, 12.0f});
  Step();
  EXPECT_TRUE(unit->IsInGoal()) << "on exit";
  Step(10);
  EXPECT_TRUE(unit->IsInGoal());
}

TEST_F(PlayerUnitTest, AnActivationVolumeStartsItsGroupOnce) {
  // The 4 x 3 x 2 box at z = 6 reaches from z = 5 to 7, so the unit at the origin starts outside.
  // The group is a child of the volume, and the activator refers to it by object name and
  // component type.
  const auto document = nlohmann::json::parse(R"({
    "name": "Activation", "tag": "EnemyGroupActivation", "transform": { "position": [0, 1.5, 6] },
    "components": [ { "type": "BoxCollider", "_isTrigger": true, "_size": [4, 3, 2] },
                    { "type": "EnemyActivator", "_group": "@Group:EnemyGroup" } ],
    "children": [ { "name": "Group", "components": [ { "type": "EnemyGroup" } ] } ] })");
  LoadErrors errors;
  const std::shared_ptr<Prefab> prefab = CompilePrefab(document, "Activation.json", errors);
  ASSERT_NE(prefab, nullptr);
  GameObject* volume = Instantiate(*prefab);
  auto* group = volume->GetComponentInChildren<App::GameScene::Libs::StageZones::EnemyGroup>();
  Step();
  EXPECT_FALSE(group->IsActive());
  unit->transform().SetPosition({0.0f, 0.0f, 6.0f});
  Step();
  EXPECT_TRUE(group->IsActive());
  EXPECT_FALSE(volume->activeSelf()) << "the activator switches itself off";
}

// The tag alone marks the volume as an activation zone; with no activator on it, entering must
// neither switch it off nor change the unit's goal or life state.
TEST_F(PlayerUnitTest, AnActivationVolumeWithoutActivatorIsIgnored) {
  GameObject* volume = Volume(ConstValue::Tags::EnemyGroupActivation, {0.0f, 1.5f, 6.0f});
  Step();
  unit->transform().SetPosition({0.0f, 0.0f, 6.0f});
  Step(2);
  EXPECT_TRUE(volume->activeSelf());
  EXPECT_FALSE(unit->IsInGoal());
  EXPECT_TRUE(unit->IsAlive());
}

TEST_F(PlayerUnitTest, AUnitWithoutItsPartsSaysSoAndSkipsWhatNeedsThem) {
  // Set before the first step because the bare unit reports its missing parts as errors, the first
  // of them naming the animator field.
  errorsExpected = true;
  GameObject* bare = GameObject::Create("Bare");
  PlayerUnit* broken = bare->AddComponent<PlayerUnit>();
  Step();
  ASSERT_FALSE(test.errors().empty());
  EXPECT_NE(test.errors().front().find("_animator"), std::string::npos) << test.errors().front();
  // None of these calls may crash without animator, body or bag. Fire has a result to give and
  // returns null, and the missing parts do not count as death.
  broken->Run();
  broken->Move({1.0f, 30.0f});
  broken->AddBagAmount(7);
  broken->Shoot();
  EXPECT_EQ(broken->Fire(BulletPower::Low), nullptr);
  broken->Stop();
  Step();
  EXPECT_TRUE(broken->IsAlive());
}

}  // namespace
