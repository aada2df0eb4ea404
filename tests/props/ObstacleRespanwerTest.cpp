/*
 * Exercises a respawner that takes a set of placed props, switches them off and works with copies
 * of them instead. PlaceSet lays out three boxes, the respawner is built from them, and LiveProps
 * gives the copies now in the scene. The tests remove copies by swallowing or by a fall and watch
 * when the set returns. They also cover an empty set and a respawner destroyed while one of its
 * copies is still in flight.
 */
#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "PropScenario.h"
#include "props/ObstacleRespanwer.h"

namespace {

using App::GameScene::Libs::ObstacleRespanwer;

class ObstacleRespanwerTest : public PropScenario {
 protected:
  static constexpr float kBoxX[] = {-2.0f, 0.0f, 2.0f};

  // Three boxes standing on the floor under one parent, as a layout places a respawn set.
  std::vector<Obstacle*> PlaceSet() {
    // Keeps the common parent as well, because copies are expected to hang under the same one as
    // their templates.
    nlohmann::json children = nlohmann::json::array();
    for (float x : kBoxX) {
      children.push_back({{"prefab", "Prefabs/Props/AmmoBox"}, {"transform", {{"position", {x, 0.0f, 6.0f}}}}});
    }
    GameObject* set = Build({{"name", "Set"}, {"children", children}});
    templateParent = set ? &set->transform() : nullptr;
    return set ? set->GetComponentsInChildren<Obstacle>() : std::vector<Obstacle*>{};
  }

  // Sends a prop through the normal catch and waits until it is really destroyed, not merely
  // caught.
  void Swallow(Obstacle& prop) {
    prop.StartVacuumEffect(aspirator);
    Ref<Obstacle> ref = &prop;
    ASSERT_TRUE(test.RunUntil([&] { return !ref; }, 1.0f));
  }

  // The floor position of box i, where both a first copy and a fallen respawn must come to rest.
  static glm::vec3 Place(size_t i) { return {kBoxX[i], 0.0f, 6.0f}; }

  // Passed to each respawner by reference, so it has to outlive their use of it; the last test
  // destroys it deliberately, after the respawner.
  RoutineHost* host = GameObject::Create("Zone")->AddComponent<RoutineHost>();
  Transform* templateParent = nullptr;
};

TEST_F(ObstacleRespanwerTest, TheFirstGenerationReplacesThePlacedPropsInPlace) {
  const std::vector<Obstacle*> templates = PlaceSet();
  ASSERT_EQ(templates.size(), 3u);
  ObstacleRespanwer respawner(templates, *host);
  // No frame has run since construction, so templates go inactive and copies appear within the
  // constructor itself.
  for (const Obstacle* original : templates) EXPECT_FALSE(original->gameObject().activeSelf());
  const std::vector<Obstacle*> copies = LiveProps();
  ASSERT_EQ(copies.size(), 3u);
  EXPECT_EQ(respawner.NumObstacles(), 3);
  for (size_t i = 0; i < copies.size(); ++i) {
    EXPECT_NE(copies[i], templates[i]);
    EXPECT_EQ(copies[i]->name(), "AmmoBox");
    EXPECT_EQ(copies[i]->transform().parent(), templateParent);
    EXPECT_EQ(copies[i]->transform().position(), Place(i));
    EXPECT_EQ(copies[i]->transform().localScale(), glm::vec3(1.0f)) << "no drop-in the first time";
  }
  test.RunFrames(10);
  for (size_t i = 0; i < copies.size(); ++i) {
    EXPECT_TRUE(copies[i]->IsAlive());
    EXPECT_NEAR(glm::distance(copies[i]->transform().position(), Place(i)), 0.0f, 0.02f) << "resting where placed";
  }
}

// Two of three gone leaves the third alone; once it goes too, by swallow or by fall, all three
// come back together 2 s later, 3 units up at scale 0, full size after 0.125 s.
TEST_F(ObstacleRespanwerTest, TheWholeSetComesBackTwoSecondsAfterItsLastCopyWent) {
  for (const bool byFall : {false, true}) {
    SCOPED_TRACE(byFall ? "the last one falls" : "the last one is swallowed");
    // Leftovers of the first round go while no respawner is alive, since the earlier one ended
    // with its loop pass. The switched-off templates are not among the live props.
    for (Obstacle* prop : LiveProps()) Destroy(&prop->gameObject());
    test.RunFrames(1);
    ObstacleRespanwer respawner(PlaceSet(), *host);
    std::vector<Obstacle*> copies = LiveProps();
    ASSERT_EQ(copies.size(), 3u);
    test.RunFrames(1);
    Swallow(*copies[0]);
    Swallow(*copies[1]);
    EXPECT_EQ(respawner.NumObstacles(), 1);
    // Longer than the 2 s delay, so a refill wrongly started by the first two losses would show up
    // here.
    test.RunSeconds(3.0f);
    ASSERT_EQ(LiveProps(), std::vector<Obstacle*>{copies[2]}) << "a set is never partly refilled";

    float goneAt = -1.0f;
    // Records the moment of the last departure itself, because the swallow runs several frames and
    // the delay counts from its end.
    copies[2]->OnDestroyEvent().Add([&] { goneAt = Time::time(); });
    if (byFall) {
      // Puts the box far below the floor, where the next frame removes it as fallen.
      copies[2]->transform().SetPosition({kBoxX[2], -11.0f, 6.0f});
      test.RunFrames(1);
    } else {
      Swallow(*copies[2]);
    }
    ASSERT_GE(goneAt, 0.0f);
    ASSERT_TRUE(test.RunUntil([] { return !LiveProps().empty(); }, 3.0f));
    EXPECT_GE(Time::time() - goneAt, ObstacleRespanwer::RespawnDelay);
    EXPECT_LT(Time::time() - goneAt, ObstacleRespanwer::RespawnDelay + 0.05f);

    const std::vector<Obstacle*> respawned = LiveProps();
    ASSERT_EQ(respawned.size(), 3u) << "all at once";
    EXPECT_EQ(respawner.NumObstacles(), 3);
    for (const Obstacle* prop : respawned) EXPECT_EQ(prop->transform().localScale(), glm::vec3(0.0f));
    test.RunFrames(1);
    for (size_t i = 0; i < respawned.size(); ++i) {
      // One frame of falling moves the box by less than the 0.02 allowed.
      EXPECT_NEAR(respawned[i]->transform().position().y, 3.0f, 0.02f);
      EXPECT_NEAR(respawned[i]->transform().position().x, kBoxX[i], 1e-4f);
      // Full size takes 0.125 / 0.025 = 5 frames, so the first gives 0.2. The fourth is still
      // short of 1, and the fifth reaches it.
      EXPECT_NEAR(respawned[i]->transform().localScale().x, 0.2f, 1e-5f);
    }
    test.RunFrames(3);
    EXPECT_LT(respawned[0]->transform().localScale().x, 1.0f);
    test.RunFrames(1);
    for (const Obstacle* prop : respawned) {
      EXPECT_EQ(prop->transform().localScale(), glm::vec3(1.0f)) << "after 0.125 s";
    }
    test.RunSeconds(2.0f);
    for (size_t i = 0; i < respawned.size(); ++i) {
      EXPECT_NEAR(glm::distance(respawned[i]->transform().position(), Place(i)), 0.0f, 0.05f) << "fallen back";
      EXPECT_TRUE(respawned[i]->IsAlive());
    }
  }
}

TEST_F(ObstacleRespanwerTest, ARespawnerWithoutTemplatesMakesNothing) {
  ObstacleRespanwer respawner({}, *host);
  EXPECT_EQ(respawner.NumObstacles(), 0);
  // Waits past the respawn delay, so an empty set that counted as used up would have had time to
  // refill.
  test.RunSeconds(3.0f);
  EXPECT_TRUE(LiveProps().empty());
}

// A copy still flying into the intake when its zone goes must not call back into the respawner.
TEST_F(ObstacleRespanwerTest, ACopyOutlivingItsRespawnerLeavesQuietly) {
  auto respawner = std::make_unique<ObstacleRespanwer>(PlaceSet(), *host);
  test.RunFrames(1);
  Obstacle* copy = LiveProps()[0];
  // The catch moves the copy under the intake, so destroying the template parent below does not
  // take it along.
  copy->StartVacuumEffect(aspirator);
  test.RunFrames(1);
  // The respawner goes before its host, the order in which its reference to the host stays valid.
  respawner.reset();
  Destroy(&host->gameObject());
  Destroy(templateParent ? &templateParent->gameObject() : nullptr);
  Ref<Obstacle> ref = copy;
  ASSERT_TRUE(test.RunUntil([&] { return !ref; }, 1.0f));
  // The flight still ends in a normal swallow, and no new set follows it.
  EXPECT_EQ(aspirator.swallowed.size(), 1u);
  EXPECT_TRUE(LiveProps().empty());
}

}  // namespace
