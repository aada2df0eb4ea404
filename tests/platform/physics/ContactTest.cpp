#include "PhysicsScenario.h"
#include "platform/core/Objects.h"

namespace {

class ContactTest : public PhysicsScenario {
 protected:
  // A kinematic ball that MovePosition carries along x by `stride` each step.
  GameObject* Mover(const glm::vec3& from, float stride) {
    GameObject* go = GameObject::Create("Mover");
    go->transform().SetPosition(from);
    go->AddComponent<SphereCollider>()->SetRadius(0.25f);
    Rigidbody* body = Body(*go);
    body->SetIsKinematic(true);
    go->AddComponent<StepHook>()->onFixedUpdate = [body, stride] {
      body->MovePosition(body->position() + glm::vec3(stride, 0, 0));
    };
    return go;
  }
  static GameObject* Zone(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return go;
  }
};

// Enter once, Stay on every step in between, Exit once; `lines` holds nothing else.
void ExpectOnePassage(const std::vector<std::string>& lines, const std::string& other) {
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "TriggerEnter " + other);
  EXPECT_EQ(lines.back(), "TriggerExit " + other);
  for (size_t i = 1; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i], "TriggerStay " + other) << i;
}

TEST_F(ContactTest, KinematicBodyMovedThroughATriggerEntersStaysAndExitsOnce) {
  std::vector<std::string> moverLines, zoneLines, wallLines;
  GameObject* mover = Mover({-3, 0, 0}, 0.1f);
  GameObject* zone = Zone("Zone", glm::vec3(0), glm::vec3(2));
  // A static collider inside the zone: static pairs are never reported.
  GameObject* wall = GameObject::Create("Wall");
  wall->AddComponent<BoxCollider>()->SetSize({0.2f, 3, 3});
  wall->transform().SetPosition({0, 0, 2});
  Log(*mover, moverLines);
  Log(*zone, zoneLines);
  Log(*wall, wallLines);

  Step(60);
  ExpectOnePassage(moverLines, "Zone");
  ExpectOnePassage(zoneLines, "Mover");
  // Inside while |x| < 1.25 (zone half size plus ball radius): 24 or 25 steps of 0.1.
  EXPECT_GE(moverLines.size(), 24u);
  EXPECT_LE(moverLines.size(), 26u);
  EXPECT_TRUE(wallLines.empty());
  EXPECT_NEAR(mover->transform().position().x, 3.0f, 1e-4f);
}

TEST_F(ContactTest, TriggerOnAChildOfABodyTellsBothObjects) {
  std::vector<std::string> runnerLines, intakeLines, coinLines;
  GameObject* runner = Mover({-3, 0, 0}, 0.1f);
  runner->SetName("Runner");
  // Just ahead of the runner, overlapping its own ball.
  GameObject* intake = Zone("Intake", glm::vec3(-2.4f, 0, 0), glm::vec3(0.8f));
  intake->transform().SetParent(&runner->transform());
  GameObject* coin = Zone("Coin", glm::vec3(0, 0, 0), glm::vec3(0.2f));  // trigger meets trigger
  Log(*runner, runnerLines);
  Log(*intake, intakeLines);
  Log(*coin, coinLines);

  Step(10);
  EXPECT_EQ(Count(intakeLines, "TriggerEnter Coin"), 0) << "still 0.9 away";
  Step(15);  // the intake is on the coin; the runner's own ball has not reached it
  EXPECT_EQ(Count(intakeLines, "TriggerEnter Coin"), 1);
  EXPECT_EQ(Count(runnerLines, "TriggerEnter Coin"), 1) << "the body's object hears its child's trigger";
  EXPECT_EQ(Count(coinLines, "TriggerEnter Intake"), 1);
  EXPECT_EQ(Count(runnerLines, "TriggerEnter Intake"), 0) << "a body's own colliders never meet";
  EXPECT_EQ(intake->GetComponent<BoxCollider>()->attachedRigidbody(), runner->GetComponent<Rigidbody>());
}

TEST_F(ContactTest, LayersThatIgnoreEachOtherPassThrough) {
  Floor("Ground", glm::vec3(0), glm::vec3(40, 1, 40))->SetLayer(Layer("Ground"));
  struct Row {
    const char* layer;
    float restingHeight;
  };
  const Row rows[] = {{"Player", 0.5f}, {"Enemy", 0.5f}, {"Default", 3.5f}, {"Obstacle", 3.5f}};
  std::vector<GameObject*> boxes;
  float x = 0;
  for (const Row& row : rows) {
    Floor(std::string("Platform ") + row.layer, {x, 3, 0}, {2, 0.5f, 2})->SetLayer(Layer(row.layer));
    GameObject* box = BoxBody("Box", {x, 6, 0});
    box->SetLayer(Layer("NoCollisionToPlayerAndEnemy"));
    boxes.push_back(box);
    x += 4;
  }
  Step(150);
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_NEAR(boxes[i]->transform().position().y, rows[i].restingHeight, 0.03f) << "platform on " << rows[i].layer;
  }

  // A layer change applies at the next step: the box on the Default platform now falls through
  // an Enemy one.
  Floor("Platform Enemy 2", {-6, 3, 0}, {2, 0.5f, 2})->SetLayer(Layer("Enemy"));
  GameObject* late = BoxBody("Late", {-6, 4, 0});
  Step(200);
  EXPECT_TRUE(late->GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_NEAR(late->transform().position().y, 3.5f, 0.03f);
  late->SetLayer(Layer("NoCollisionToPlayerAndEnemy"));
  Step(100);
  EXPECT_NEAR(late->transform().position().y, 0.5f, 0.03f);
}

struct LeaveCase {
  const char* name;
  std::function<void(GameObject& visitor, GameObject& zone)> leave;
  std::function<void(GameObject& visitor, GameObject& zone)> comeBack;  // null when it cannot
  bool exits;  // whether the pair ends with Exit callbacks
};

class LeaveTest : public ContactTest, public ::testing::WithParamInterface<LeaveCase> {};

// A kinematic visitor sits inside a trigger zone, then leaves the simulation in some way.
TEST_P(LeaveTest, PairsOfACollidersThatLeavesEndAsDocumented) {
  std::vector<std::string> visitorLines, zoneLines;
  GameObject* visitor = Mover(glm::vec3(0), 0.0f);
  visitor->SetName("Visitor");
  GameObject* zone = Zone("Zone", glm::vec3(0), glm::vec3(2));
  Log(*visitor, visitorLines);
  Log(*zone, zoneLines);
  Step(3);
  ASSERT_EQ(zoneLines, (std::vector<std::string>{"TriggerEnter Visitor", "TriggerStay Visitor", "TriggerStay Visitor"}));
  visitorLines.clear();
  zoneLines.clear();

  GetParam().leave(*visitor, *zone);
  Step();  // a destroyed object goes at the end of this frame, after its step
  EXPECT_EQ(Count(zoneLines, "TriggerExit Visitor"), GetParam().exits ? 1 : 0);
  EXPECT_EQ(Count(visitorLines, "TriggerExit Zone"), GetParam().exits ? 1 : 0);
  visitorLines.clear();
  zoneLines.clear();
  Step(3);
  EXPECT_TRUE(zoneLines.empty());
  EXPECT_TRUE(visitorLines.empty());

  if (!GetParam().comeBack) return;
  GetParam().comeBack(*visitor, *zone);
  Step();
  EXPECT_EQ(zoneLines, (std::vector<std::string>{"TriggerEnter Visitor"}));
  EXPECT_EQ(visitorLines, (std::vector<std::string>{"TriggerEnter Zone"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(
        LeaveCase{"ColliderDisabled",
                  [](GameObject& v, GameObject&) { v.GetComponent<SphereCollider>()->SetEnabled(false); },
                  [](GameObject& v, GameObject&) { v.GetComponent<SphereCollider>()->SetEnabled(true); }, false},
        LeaveCase{"ZoneDisabled", [](GameObject&, GameObject& z) { z.GetComponent<BoxCollider>()->SetEnabled(false); },
                  [](GameObject&, GameObject& z) { z.GetComponent<BoxCollider>()->SetEnabled(true); }, false},
        LeaveCase{"ObjectDeactivated", [](GameObject& v, GameObject&) { v.SetActive(false); },
                  [](GameObject& v, GameObject&) { v.SetActive(true); }, false},
        LeaveCase{"ObjectDestroyed", [](GameObject& v, GameObject&) { Destroy(&v); }, nullptr, false},
        LeaveCase{"MovedToAnIgnoredLayer",
                  [](GameObject& v, GameObject& z) {
                    v.SetLayer(LayerMask::NameToLayer("NoCollisionToPlayerAndEnemy"));
                    z.SetLayer(LayerMask::NameToLayer("Player"));
                  },
                  [](GameObject& v, GameObject&) { v.SetLayer(0); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, ChangingIsTriggerStartsAFreshPair) {
  std::vector<std::string> zoneLines;
  GameObject* visitor = Mover(glm::vec3(0), 0.0f);
  Log(*Zone("Zone", glm::vec3(0), glm::vec3(2)), zoneLines);
  Step(2);
  visitor->GetComponent<SphereCollider>()->SetIsTrigger(true);  // trigger meets trigger: still a pair
  Step(2);
  EXPECT_EQ(zoneLines, (std::vector<std::string>{"TriggerEnter Mover", "TriggerStay Mover", "TriggerEnter Mover",
                                                 "TriggerStay Mover"}));
}

TEST_F(ContactTest, DisablingAColliderInsideACallbackSkipsItsLaterCallbacks) {
  std::vector<std::string> zoneLines, otherLines;
  GameObject* mover = Mover({-1.5f, 0, 0}, 0.1f);
  GameObject* zone = Zone("Zone", glm::vec3(0), glm::vec3(2));
  Log(*zone, zoneLines);
  Log(*mover, otherLines);
  // The mover's own handler runs first (its collider is older) and switches the zone off.
  struct Switch final : Behaviour {
    GameObject* zone = nullptr;
    void OnTriggerEnter(Collider&) override { zone->GetComponent<BoxCollider>()->SetEnabled(false); }
  };
  mover->AddComponent<Switch>()->zone = zone;
  Step(10);
  EXPECT_EQ(otherLines, (std::vector<std::string>{"TriggerEnter Zone"}));
  EXPECT_TRUE(zoneLines.empty()) << "the zone left before its turn";
}

struct RestingCase {
  const char* name;
  // The zone starts out of the box's way; arrive brings it around the box asleep at the origin.
  std::function<void(GameObject& zone)> setUp;
  std::function<void(GameObject& zone)> arrive;
};

class RestingBodyTest : public ContactTest, public ::testing::WithParamInterface<RestingCase> {};

// Nothing moves but the zone, so only the zone's own arrival can find the sleeping box; once
// found, the pair stays for as long as both rest.
TEST_P(RestingBodyTest, ZoneArrivingAtASleepingBodyEntersThenStays) {
  Floor("Floor", glm::vec3(0), {4, 0.5f, 4});
  GameObject* box = BoxBody("Box", {0, 0.5f, 0});
  GameObject* zone = Zone("Zone", {0, 0.5f, 0}, glm::vec3(2));
  GetParam().setUp(*zone);
  std::vector<std::string> zoneLines, boxLines;
  Log(*zone, zoneLines);
  Log(*box, boxLines);
  Step(200);
  ASSERT_TRUE(zoneLines.empty());
  ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());

  GetParam().arrive(*zone);
  Step(5);
  const std::vector<std::string> passage{"TriggerEnter Box", "TriggerStay Box", "TriggerStay Box", "TriggerStay Box",
                                         "TriggerStay Box"};
  EXPECT_EQ(zoneLines, passage);
  EXPECT_EQ(Count(boxLines, "TriggerEnter Zone"), 1);
  EXPECT_EQ(Count(boxLines, "TriggerStay Zone"), 4);
  EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping()) << "a trigger does not wake what it finds";

  zone->transform().SetPosition({0, 0.5f, 40});
  Step();
  EXPECT_EQ(zoneLines.back(), "TriggerExit Box");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RestingBodyTest,
    ::testing::Values(
        RestingCase{"MovedOntoIt", [](GameObject& z) { z.transform().SetPosition({0, 0.5f, 40}); },
                    [](GameObject& z) { z.transform().SetPosition({0, 0.5f, 0}); }},
        RestingCase{"SwitchedOnAroundIt", [](GameObject& z) { z.GetComponent<BoxCollider>()->SetEnabled(false); },
                    [](GameObject& z) { z.GetComponent<BoxCollider>()->SetEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
