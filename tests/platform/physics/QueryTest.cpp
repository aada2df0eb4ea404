/*
 * Checks what raycasts and sphere overlaps report about a scene: which collider, at what distance,
 * and under which layer and trigger filters. The tests place boxes with the fixture's builders and
 * query them directly without running a step, so they also show which scene changes reach queries
 * at once. Positions are chosen so that a wrong filter or range yields a different name or count.
 */
#include <algorithm>
#include <cmath>

#include "PhysicsScenario.h"
#include "platform/physics/Physics.h"

namespace {

class QueryTest : public PhysicsScenario {};

TEST_F(QueryTest, RayDownHitsTheCourseAndMissesPastItsEdge) {
  GameObject* course = Floor("Course", glm::vec3(0), glm::vec3(4, 1, 4));
  RaycastHit hit;
  // The course spans x and z from -2 to 2 and y from -1 to 0, so this ray starts 0.5 above its top
  // face.
  ASSERT_TRUE(Physics::Raycast({1.5f, 0.5f, -1.5f}, {0, -1, 0}, hit, 1.0f));
  EXPECT_EQ(hit.collider, course->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody(), nullptr);
  EXPECT_EQ(hit.transform(), &course->transform());
  EXPECT_NEAR(hit.distance, 0.5f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({2.5f, 0.5f, 0}, {0, -1, 0}, 1.0f)) << "past the edge";
  // The ray ends at y 1.5 - 1 = 0.5, still above the course.
  EXPECT_FALSE(Physics::Raycast({0, 1.5f, 0}, {0, -1, 0}, 1.0f)) << "too short to reach";
  EXPECT_TRUE(Physics::Raycast({0, 1.5f, 0}, {0, -2, 0})) << "the direction's length does not matter";
  EXPECT_FALSE(Physics::Raycast({0, -0.5f, 0}, {0, -1, 0})) << "from inside, the course is not hit";
  // A ground probe from feet that rest on the course, or have sunk into it a little.
  for (const float feet : {0.01f, 0.0f, -0.005f}) {
    // At -0.005 the ray starts just inside the box and must still hit, at distance 0, whereas the
    // start at -0.5 above hits nothing. A ground check would otherwise fail whenever a resting
    // body sinks slightly.
    ASSERT_TRUE(Physics::Raycast({-1, feet, 1}, {0, -1, 0}, hit, 1.0f)) << feet;
    EXPECT_NEAR(hit.distance, std::max(feet, 0.0f), 1e-5f);
    EXPECT_EQ(hit.collider, course->GetComponent<BoxCollider>());
  }
}

TEST_F(QueryTest, RaysSkipMaskedLayersAndTriggersWhenAsked) {
  Floor("Ground", glm::vec3(0), glm::vec3(10, 1, 10));
  GameObject* roof = Floor("Roof", {0, 2, 0}, {10, 0.2f, 10});
  roof->GetComponent<BoxCollider>()->SetIsTrigger(true);
  GameObject* shield = Floor("Shield", {0, 1, 0}, {10, 0.2f, 10});
  shield->SetLayer(Physics::kIgnoreRaycastLayer);
  struct Row {
    uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* expected;
  };
  // Going down from y 5 the ray meets Roof (a trigger) at 2, Shield (on the ignore-raycast layer)
  // at 1 and Ground at 0. Each row expects the first one its mask and trigger mode let through;
  // the second row filters out both upper boxes and reaches Ground.
  const Row rows[] = {
      {Physics::kDefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, "Roof"},
      {Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore, "Ground"},
      {Physics::kAllLayers, QueryTriggerInteraction::Ignore, "Shield"},
      {1u << Physics::kIgnoreRaycastLayer, QueryTriggerInteraction::Collide, "Shield"},
  };
  for (const Row& row : rows) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, Physics::kInfinity, row.mask, row.triggers)) << row.expected;
    EXPECT_EQ(hit.collider->name(), row.expected);
  }
  // This changes the global default, so the call below, which passes no trigger mode, now goes
  // through Roof as the explicit Ignore row did.
  Physics::SetQueriesHitTriggers(false);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->name(), "Ground");
}

TEST_F(QueryTest, QueriesSeeCollidersAddedOrRemovedSinceTheLastStep) {
  GameObject* box = Floor("Box", glm::vec3(0), glm::vec3(1));
  EXPECT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0})) << "added";
  // A Transform moved by code shows after the next step, or at once after SyncTransforms.
  box->transform().SetPosition({5, 0, 0});
  // No step runs in this test, so SyncTransforms alone makes the move visible. Adding and
  // disabling a collider need no such call.
  EXPECT_FALSE(Physics::Raycast({5, 3, 0}, {0, -1, 0}));
  Physics::SyncTransforms();
  EXPECT_TRUE(Physics::Raycast({5, 3, 0}, {0, -1, 0}));
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast({5, 3, 0}, {0, -1, 0})) << "removed";
}

TEST_F(QueryTest, BadRaysHitNothing) {
  Floor("Ground", glm::vec3(0), glm::vec3(10, 1, 10));
  const float nan = std::nanf("");
  // A valid ray from this point would hit Ground, so each false result comes from the bad
  // argument: zero direction, NaN in the direction or origin, then negative length.
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {nan, -1, 0}));
  EXPECT_FALSE(Physics::Raycast({nan, 1, 0}, {0, -1, 0}));
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, -1, 0}, -1.0f));
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, nan).empty());
}

TEST_F(QueryTest, OverlapSphereFindsWhatItTouchesInIdOrder) {
  GameObject* ground = Floor("Ground", glm::vec3(0), glm::vec3(10, 1, 10));
  GameObject* crate = BoxBody("Crate", {0, 0.5f, 0});
  GameObject* far = BoxBody("Far", {4, 0.5f, 0});
  GameObject* zone = Floor("Zone", {0, 3, 0}, glm::vec3(1));
  zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
  (void)far;
  // The sphere covers y 0.3 to 2.7. It touches Crate (0 to 1) and Zone (2 to 3), but not Ground,
  // whose top is at 0, nor Far, which starts at x 3.5.
  const std::vector<Collider*> found = Physics::OverlapSphere({0, 1.5f, 0}, 1.2f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], crate->GetComponent<BoxCollider>());
  EXPECT_EQ(found[1], zone->GetComponent<BoxCollider>());
  EXPECT_EQ(Physics::OverlapSphere({0, 1.5f, 0}, 1.2f, Physics::kAllLayers, QueryTriggerInteraction::Ignore).size(), 1u);
  // Ground contains the sphere's centre and still counts, unlike a ray that starts deep inside a
  // box. It comes before Crate because it was created first.
  const std::vector<Collider*> low = Physics::OverlapSphere({0, 0, 0}, 0.6f);
  ASSERT_EQ(low.size(), 2u);
  EXPECT_EQ(low[0], ground->GetComponent<BoxCollider>());
}

// A body's colliders may lie on different layers: each is found by its own.
TEST_F(QueryTest, OverlapSphereTakesEachColliderOfABodyOnItsOwnLayer) {
  GameObject* crate = BoxBody("Crate", {0, 0.5f, 0});
  GameObject* lid = GameObject::Create("Lid", &crate->transform());
  // The lid's centre lands at y 0.5 + 0.75 = 1.25, so it fills 1 to 1.5, right on top of the
  // crate. The query sphere below spans 0.4 to 1.4 and touches both, which leaves the mask alone
  // to decide the result.
  lid->transform().SetLocalPosition({0, 0.75f, 0});
  lid->AddComponent<BoxCollider>()->SetSize({1, 0.5f, 1});
  lid->SetLayer(Layer("Enemy"));
  struct Row {
    uint32_t mask;
    std::vector<const char*> found;
  };
  for (const Row& row : {Row{1u << Layer("Enemy"), {"Lid"}}, Row{1u << 0, {"Crate"}}, Row{Physics::kAllLayers, {"Crate", "Lid"}},
                         Row{1u << Layer("Ground"), {}}}) {
    std::vector<std::string> names;
    for (const Collider* c : Physics::OverlapSphere({0, 0.9f, 0}, 0.5f, row.mask)) names.push_back(c->name());
    EXPECT_EQ(names, std::vector<std::string>(row.found.begin(), row.found.end())) << "mask " << row.mask;
  }
}

}  // namespace
