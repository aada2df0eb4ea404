/*
 * Checks the Animator from its controller file to the joints it moves. A controller is JSON naming
 * states, clips and transitions; each frame advances the current state's time, takes a transition
 * whose trigger is set or whose clip has ended, and yields a pose. AnimatorTest covers this logic
 * with a small graph written to a temporary folder, AuthoredAnimatorTest poses real figures with
 * the game's own controllers, and the last test compares a drawn run with a headless one, where
 * poses stay pending until they are needed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/assets/AssetFolder.h"
#include "platform/assets/Resources.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/LogRecorder.h"
#include "platform/render/HumanFigure.h"
#include "platform/testing/TestRuntime.h"

namespace {

// Idle -> Run on "Go" (from Idle only); any state -> Appear on "Rise"; Appear -> Idle at its end.
constexpr const char* kGraph = R"({
  "type": "AnimatorController", "_defaultState": "Idle",
  "_states": [{"name": "Idle", "clip": "Human/Idle"}, {"name": "Run", "clip": "Human/Run"},
              {"name": "Appear", "clip": "Human/Appear", "loop": false}],
  "_transitions": [{"from": "Idle", "to": "Run", "trigger": "Go"}, {"to": "Appear", "trigger": "Rise"},
                   {"from": "Appear", "to": "Idle"}]})";

constexpr float kFrame = 1.0f / 40.0f;

class AnimatorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterAnimationTypes(); }

  // Members are built before this body runs, so the runtime already points at the folder; the
  // graph only has to be there before a test loads it.
  AnimatorTest() { folder.Write("Animations/Graph.json", kGraph); }

  // Each call makes a new object, so a loop can start every case from the default state with no
  // triggers set.
  Animator* MakeAnimator(const std::string& controller, const std::string& name = "Figure") {
    GameObject* figure = GameObject::Create(name);
    auto* animator = figure->AddComponent<Animator>();
    animator->SetController(Resources::Load<AnimatorController>(controller));
    return animator;
  }

  // Must stay above the runtime, which takes its root: members are built in this order and
  // destroyed in reverse, so the folder also outlives the runtime.
  AssetFolder folder;
  TestRuntime test{folder.root()};
};

// The authored controllers of the game, with a real figure to pose.
class AuthoredAnimatorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterAnimationTypes(); }

  // The joints are built before the controller is set, so its clips have a figure to pose.
  Animator* MakeFigure(const std::string& controller) {
    GameObject* root = GameObject::Create("Runner");
    HumanFigure::Build(root->transform(), glm::vec4(1.0f));
    auto* animator = root->AddComponent<Animator>();
    animator->SetController(Resources::Load<AnimatorController>(controller));
    return animator;
  }
  // Folds the angle from 0..360 into -180..180, so that a swing back reads as negative: 330
  // becomes -30, while 20 stays 20. Without it the two legs could not be compared as opposites.
  static float PitchOf(const Transform& joint) {
    const float x = EulerAngles::FromQuaternion(joint.localRotation()).x;
    return x > 180.0f ? x - 360.0f : x;
  }

  TestRuntime test{NOZZLE_ASSETS_DIR};
};

TEST(AnimatorHashTest, IsThirtyTwoBitFnv1a) {
  // The expected values are above the largest int, so the cast turns them into the negative int
  // with the same 32 bits.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(0x811c9dc5u));
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
  EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<int>(0xbf9cf968u));
  EXPECT_NE(Animator::StringToHash("Run"), Animator::StringToHash("Idle"));
}

TEST_F(AnimatorTest, TriggersTakeTheAuthoredTransitions) {
  Animator* animator = MakeAnimator("Animations/Graph");
  ASSERT_TRUE(animator->IsInState("Idle"));
  animator->SetTrigger("Go");
  test.RunFrames(1);
  EXPECT_TRUE(animator->IsInState("Run"));
  // Taking the transition uses the trigger up.
  EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Go")));

  // "Go" leads out of Idle only: in Run it waits.
  animator->SetTrigger("Go");
  test.RunFrames(3);
  EXPECT_TRUE(animator->IsInState("Run"));
  EXPECT_TRUE(animator->IsTriggerSet(Animator::StringToHash("Go")));

  // Otherwise "Go" would still be pending when Appear ends in Idle, and would lead straight on to
  // Run.
  animator->ResetTrigger("Go");
  animator->SetTrigger(Animator::StringToHash("Rise"));  // from any state
  test.RunFrames(1);
  EXPECT_TRUE(animator->IsInState("Appear"));
  EXPECT_TRUE(test.errors().empty());
}

// A trigger left pending fires as soon as a state it leads out of is reached, unless reset.
TEST_F(AnimatorTest, ResetTriggerClearsAPendingTrigger) {
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "left pending");
    Animator* animator = MakeAnimator("Animations/Graph");
    animator->SetTrigger("Rise");
    test.RunFrames(1);
    ASSERT_TRUE(animator->IsInState("Appear"));
    // No transition leads out of Appear on "Go", so the trigger has to wait there.
    animator->SetTrigger("Go");
    if (reset) animator->ResetTrigger("Go");
    // Appear lasts 1 s and then goes back to Idle by itself.
    ASSERT_TRUE(test.RunUntil([&] { return !animator->IsInState("Appear"); }, 1.2f));
    // Appear ends in Idle first; this frame gives a pending "Go" the chance to lead on from Idle
    // to Run.
    test.RunFrames(1);
    EXPECT_TRUE(animator->IsInState(reset ? "Idle" : "Run"));
  }
}

TEST_F(AnimatorTest, SpeedScalesNormalizedTime) {
  struct Case {
    float speed;
    float expected;  // after 16 frames of the 2 s Idle clip
  };
  // Sixteen frames of 1/40 s are 0.4 s, which is 0.2 of the 2 s clip at speed 1. Speed 2 doubles
  // that to 0.4, and speed 0 holds the clip at its start.
  for (const Case c : {Case{0.0f, 0.0f}, Case{1.0f, 0.2f}, Case{2.0f, 0.4f}, Case{0.5f, 0.1f}}) {
    Animator* animator = MakeAnimator("Animations/Graph");
    animator->SetSpeed(c.speed);
    test.RunFrames(16);
    EXPECT_NEAR(animator->GetNormalizedTime(), c.expected, 1e-4f) << "speed " << c.speed;
  }
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsStateTimeAndTriggers) {
  Animator* animator = MakeAnimator("Animations/Graph");
  test.RunFrames(4);
  const float before = animator->GetNormalizedTime();
  animator->SetEnabled(false);
  // Set while the animator is off: it must be remembered without being acted on, and then fire on
  // the first frame after the animator is enabled.
  animator->SetTrigger("Go");
  test.RunFrames(10);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), before);
  animator->SetEnabled(true);
  test.RunFrames(1);
  EXPECT_TRUE(animator->IsInState("Run"));
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndUnknownNamesAreReported) {
  Animator* animator = MakeAnimator("Animations/Graph", "Dummy");
  animator->Play("Appear", 0.5f);
  EXPECT_TRUE(animator->IsInState("Appear"));
  // No frame has run since Play, so both the state and the start time must be in place as soon as
  // the call returns.
  EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.5f);

  // Starts after the valid Play, so the two warnings expected are those of the two unknown names.
  LogRecorder log;
  animator->Play("Fly");
  animator->SetTrigger("Jump");
  test.RunFrames(1);
  // Appear was entered at its middle and lasts 1 s, so one frame can't end it; still being there
  // means the unknown names changed nothing.
  EXPECT_TRUE(animator->IsInState("Appear"));
  ASSERT_EQ(log.Warnings().size(), 2u);
  EXPECT_NE(log.Warnings()[0].find("no state Fly"), std::string::npos) << log.Warnings()[0];
  EXPECT_NE(log.Warnings()[1].find("uses trigger Jump"), std::string::npos) << log.Warnings()[1];
}

TEST_F(AnimatorTest, ABrokenControllerIsReportedAndAnimatesNothing) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each entry breaks one rule of the format: clips and target states must exist, names must be
  // present and unique, the default must be one of the states, at least one state is needed, and
  // unknown keys or wrong types are refused. A transition without a trigger waits for its state to
  // end, so it can't lead out of a looping one.
  const Case cases[] = {
      {R"({"type": "AnimatorController", "_states": [{"name": "A", "clip": "Human/Fly"}]})", "no clip 'Human/Fly'"},
      {R"({"type": "AnimatorController", "_states": [{"name": "A", "clip": "Human/Run"}],
           "_transitions": [{"to": "B", "trigger": "T"}]})", "at /_transitions/0/to: there is no state 'B'"},
      {R"({"type": "AnimatorController", "_states": [{"name": "A", "clip": "Human/Run"}, {"name": "B", "clip": "Human/Idle"}],
           "_transitions": [{"from": "A", "to": "B"}]})", "'A' loops, so it never ends"},
      {R"({"type": "AnimatorController", "_states": [{"name": "A", "clip": "Human/Run"}, {"name": "A", "clip": "Human/Idle"}]})",
       "state 'A' is named twice"},
      {R"({"type": "AnimatorController", "_defaultState": "Z", "_states": [{"name": "A", "clip": "Human/Run"}]})",
       "no state 'Z'"},
      {R"({"type": "AnimatorController", "_states": []})", "at least one state"},
      {R"({"type": "AnimatorController", "_states": [{"name": "A", "clip": "Human/Run", "lop": true}]})",
       "unknown entry 'lop'"},
      {R"({"type": "AnimatorController", "_states": [{"name": "A", "clip": "Human/Run", "loop": "yes"}]})",
       "expected true or false"},
      {R"({"type": "AnimatorController", "_states": [{"clip": "Human/Run"}]})", "'name' is missing"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Each case gets a path of its own, so a load can't hand back the controller of an earlier
    // case.
    const std::string path = "Animations/Broken" + std::to_string(i);
    folder.Write(path + ".json", cases[i].json);
    // Errors pile up over the whole loop, so the first one this case adds sits at this index.
    const size_t errorsBefore = test.errors().size();
    Animator* animator = MakeAnimator(path);
    test.RunFrames(2);
    // A hash of 0 stands for having no current state.
    EXPECT_EQ(animator->GetCurrentStateHash(), 0) << cases[i].message;
    // Has to stop the test on failure, as the next line reads the entry at errorsBefore.
    ASSERT_GT(test.errors().size(), errorsBefore) << cases[i].message;
    const std::string& error = test.errors()[errorsBefore];
    EXPECT_NE(error.find(path + ".json"), std::string::npos) << error;
    EXPECT_NE(error.find(cases[i].message), std::string::npos) << error;
  }
}

TEST_F(AuthoredAnimatorTest, RunSwingsTheLegsInOppositionAndIdleLeavesThemAtRest) {
  Animator* animator = MakeFigure("Animations/Human");
  Transform& root = animator->transform();
  const Transform* legL = root.Find("Hips/LegL");
  const Transform* legR = root.Find("Hips/LegR");
  const Transform* spine = root.Find("Hips/Spine");
  ASSERT_TRUE(legL && legR && spine);
  // A copy taken before any frame has run, so the later poses can't change it.
  const glm::quat rest = legL->localRotation();

  animator->SetTrigger("Run");
  float lowest = 0.0f, highest = 0.0f;
  for (int frame = 0; frame < 24; ++frame) {  // one second: more than one stride
    test.RunFrames(1);
    const float left = PitchOf(*legL);
    lowest = std::min(lowest, left);
    highest = std::max(highest, left);
    // Checked on every frame, since legs that are opposite only at the ends of the swing would
    // pass a check of the extremes.
    EXPECT_NEAR(PitchOf(*legR), -left, 0.01f);
  }
  EXPECT_TRUE(animator->IsInState("Run"));
  EXPECT_LT(lowest, -30.0f);
  EXPECT_GT(highest, 30.0f);
  EXPECT_GT(PitchOf(*spine), 5.0f);  // leaning into the run

  animator->SetTrigger("Idle");
  // One frame is enough to bring the leg all the way back, so no blend from the run may linger.
  test.RunFrames(1);
  EXPECT_TRUE(animator->IsInState("Idle"));
  // The dot product of two unit quaternions is 1 when they are equal, which compares the whole
  // rotation in one number.
  EXPECT_NEAR(glm::dot(legL->localRotation(), rest), 1.0f, 1e-5f);
}

TEST_F(AuthoredAnimatorTest, AppearRisesFromBelowTheGroundAndSettles) {
  Animator* animator = MakeFigure("Animations/Human");
  Transform* hips = animator->transform().Find("Hips");
  // Read before the trigger, because the clip moves the hips themselves.
  const float restHeight = hips->localPosition().y;
  animator->SetTrigger("Appear");
  test.RunFrames(1);
  EXPECT_LT(hips->localPosition().y, restHeight - 0.9f);
  ASSERT_TRUE(test.RunUntil([&] { return animator->IsInState("Idle"); }, 1.2f));
  EXPECT_NEAR(hips->localPosition().y, restHeight, 0.01f);
}

TEST_F(AuthoredAnimatorTest, TheTutorialHandSwipesAndTaps) {
  GameObject* icon = GameObject::Create("TutorialHand");
  // The clips move this child and not the icon, so the object must be named "Hand" and sit
  // directly under the icon.
  GameObject* hand = GameObject::Create("Hand", &icon->transform());
  auto* animator = icon->AddComponent<Animator>();
  animator->SetController(Resources::Load<AnimatorController>("Animations/TutorialHand"));

  animator->SetTrigger("SwipeLeft");
  test.RunFrames(2);
  // Read after the swipe has begun, so it is the clip's right-hand starting point and not the
  // hand's resting place.
  const float start = hand->transform().localPosition().x;
  test.RunSeconds(0.8f);
  EXPECT_GT(start, 50.0f);
  EXPECT_LT(hand->transform().localPosition().x, -50.0f);

  animator->SetTrigger("Touch");
  test.RunSeconds(0.4f);  // the middle of the tap
  EXPECT_TRUE(animator->IsInState("Touch"));
  EXPECT_LT(hand->transform().localScale().x, 0.9f);
  EXPECT_TRUE(test.errors().empty());
}

// The joints after a scripted run, read at two moments: once the pending poses are asked for,
// and once the controller is swapped. `placedEarly` tells whether the legs moved before either.
struct PoseReadings {
  // One entry per joint, in the order the figure is walked. Two runs can be compared entry by
  // entry because both build the same figure.
  std::vector<std::array<float, 10>> asked, swapped;
  bool placedEarly = false;
};

// Position, rotation and scale together, so that a difference in any part of a joint's local
// placement shows.
std::array<float, 10> Placement(const Transform& t) {
  const glm::vec3 p = t.localPosition(), s = t.localScale();
  const glm::quat r = t.localRotation();
  return {p.x, p.y, p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z};
}

// Runs the same steps in either frame mode, so a difference between two results can only come from
// when the poses are placed. It returns plain numbers, which stay usable after the runtime and its
// objects are gone.
PoseReadings RunScript(NullRenderBackend::Frames frames) {
  AssetFolder folder;
  folder.Write("Animations/Graph.json", kGraph);
  folder.Write("Animations/Walk.json", R"({"type": "AnimatorController", "_defaultState": "Walk",
    "_states": [{"name": "Walk", "clip": "Human/Walk"}], "_transitions": []})");
  TestRuntime test{folder.root(), frames};
  GameObject* root = GameObject::Create("Runner");
  HumanFigure::Build(root->transform(), glm::vec4(1.0f));
  auto* animator = root->AddComponent<Animator>();
  animator->SetController(Resources::Load<AnimatorController>("Animations/Graph"));
  std::vector<const Transform*> joints;
  root->Walk([&](GameObject& go) {
    joints.push_back(&go.transform());
    return true;
  });
  const auto read = [&] {
    std::vector<std::array<float, 10>> placements;
    for (const Transform* joint : joints) placements.push_back(Placement(*joint));
    return placements;
  };
  // Taken before the first frame, as the mark against which placedEarly detects movement.
  const std::array<float, 10> legAtRest = Placement(*root->transform().Find("Hips/LegL"));

  test.RunFrames(3);
  animator->SetTrigger("Go");
  test.RunFrames(7);
  PoseReadings readings;
  // Must be read before Play and ApplyPendingPoses, or a headless run would look as if it had
  // placed its joints early.
  readings.placedEarly = Placement(*root->transform().Find("Hips/LegL")) != legAtRest;
  animator->Play("Appear");  // after the frame's advance: the joints are to show the run still
  Animator::ApplyPendingPoses();
  readings.asked = read();
  test.RunFrames(5);
  animator->SetController(Resources::Load<AnimatorController>("Animations/Walk"));
  // Read without asking for the pending poses: the swap itself has to place the last pose of the
  // old controller, or a headless run would still show the joints as they were at the first
  // reading.
  readings.swapped = read();
  EXPECT_TRUE(test.errors().empty());
  return readings;
}

// Headless, nothing is placed until asked for; then the joints show what a drawn run shows.
TEST(AnimatorPendingPoseTest, ALatePoseIsThePoseOfTheLastAdvance) {
  // This test has no fixture to register the types, and the controllers in RunScript can't be
  // loaded without them.
  RegisterAnimationTypes();
  const PoseReadings drawn = RunScript(NullRenderBackend::Frames::Gathered);
  const PoseReadings headless = RunScript(NullRenderBackend::Frames::Dropped);
  EXPECT_TRUE(drawn.placedEarly);
  EXPECT_FALSE(headless.placedEarly);
  // Compared exactly, with no tolerance, because a late pose must be the same result and not a
  // close one.
  EXPECT_EQ(headless.asked, drawn.asked);
  EXPECT_EQ(headless.swapped, drawn.swapped);
  // If both readings were alike, the second comparison would prove nothing about the controller
  // swap.
  EXPECT_NE(drawn.asked, drawn.swapped) << "the second reading shows another moment of the run";
}

}  // namespace
