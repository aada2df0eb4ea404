/*
 * Builds a five-plank bridge wired to a zone and follows the planks' heights frame by frame. The
 * planks wait 15 units below their places, ignore the start and activation events, and rise in
 * turn once the zone's deactivation event is raised. The second test records when each plank
 * leaves and arrives, then compares those times with a stagger of 0.2 s and a rise of 1 s.
 */
#include <array>
#include <cmath>

#include "PropScenario.h"
#include "props/Bridge.h"

namespace {

using App::GameScene::Libs::StageZones::ZoneEventKind;

class BridgeTest : public PropScenario {
 protected:
  static constexpr int kPlanks = 5;
  static constexpr glm::vec3 kOrigin{0.0f, 0.0f, 10.0f};

  // The bridge template beyond a zone whose event is wired to it in data.
  void BuildCourse() {
    GameObject* course = BuildWiredCourse("@Bridge:Bridge", {{"prefab", "Prefabs/Props/Bridge"},
                                                              {"name", "Bridge"},
                                                              {"transform", {{"position", {kOrigin.x, kOrigin.y, kOrigin.z}}}}});
    ASSERT_NE(course, nullptr);
    for (int i = 0; i < kPlanks; ++i) {
      planks[i] = course->transform().Find("Bridge/Plank" + std::to_string(i));
      ASSERT_NE(planks[i], nullptr);
    }
  }

  std::array<Transform*, kPlanks> planks{};
};

TEST_F(BridgeTest, PlanksWaitSunkAndOtherZoneEventsLeaveThemThere) {
  BuildCourse();
  test.RunFrames(1);
  Raise(ZoneEventKind::OnStart);
  Raise(ZoneEventKind::OnActivate);
  test.RunSeconds(2.0f);
  for (int i = 0; i < kPlanks; ++i) {
    SCOPED_TRACE(i);
    // Planks lie one unit apart along z, so plank 3 waits at (0, -15, 13).
    EXPECT_EQ(planks[i]->position(), kOrigin + glm::vec3(0.0f, -15.0f, static_cast<float>(i)));
  }
}

// Plank i starts 0.2 i s after the zone is cleared and is in place 1 s later, easing out.
TEST_F(BridgeTest, PlanksRiseOneAfterAnotherWhenTheZoneIsCleared) {
  BuildCourse();
  test.RunFrames(1);
  Raise(ZoneEventKind::OnDeactivate);
  const float clearedAt = Time::time();
  std::array<float, kPlanks> started{};
  std::array<float, kPlanks> arrived{};
  // -1 marks a time not yet recorded, so only the first frame that qualifies is kept, and a plank
  // that never moves fails the lower bound below.
  started.fill(-1.0f);
  arrived.fill(-1.0f);
  float lastHalfway = 0.0f;  // the last plank's height halfway through its rise
  // The last plank is due at 0.8 + 1 = 1.8 s, so 2.5 s covers the whole sequence.
  while (Time::time() - clearedAt < 2.5f) {
    test.RunFrames(1);
    const float t = Time::time() - clearedAt;
    for (int i = 0; i < kPlanks; ++i) {
      const float y = planks[i]->position().y;
      if (started[i] < 0.0f && y > -15.0f + 1e-3f) started[i] = t;
      if (arrived[i] < 0.0f && std::fabs(y) < 1e-4f) arrived[i] = t;
      EXPECT_NEAR(planks[i]->position().z, kOrigin.z + static_cast<float>(i), 1e-4f);
    }
    // Plank 4 starts at 0.8 s, which puts the middle of its rise at 1.3 s. A steady rise would
    // have it at -7.5 there, and easing out must have it higher.
    if (std::fabs(t - 1.3f) < 1e-3f) lastHalfway = planks[kPlanks - 1]->position().y;
  }
  for (int i = 0; i < kPlanks; ++i) {
    SCOPED_TRACE(i);
    const float delay = 0.2f * static_cast<float>(i);
    EXPECT_GE(started[i], delay);
    EXPECT_LE(started[i], delay + 0.08f);
    EXPECT_GE(arrived[i], delay + 1.0f);
    EXPECT_LE(arrived[i], delay + 1.08f);
  }
  EXPECT_GT(lastHalfway, -7.5f) << "faster at the start of its rise";
  EXPECT_LT(lastHalfway, -1.0f);
}

}  // namespace
