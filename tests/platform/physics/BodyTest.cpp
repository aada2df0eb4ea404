/*
 * Steps small physics scenes and checks how bodies move, which contacts they report and how
 * colliders join a body. A test sets up its objects with the fixture's helpers, runs a number of
 * steps and then reads positions, velocities and logged events. A step lasts 0.02 seconds, and the
 * expected numbers follow from the step counts. The parameterized suites hand in a callback that
 * acts on a body between two steps. The last test uses a runtime without a physics world, where
 * the same components have to stay inert.
 */
#include <cmath>

#include "PhysicsScenario.h"
#include "platform/core/Objects.h"
#include "platform/physics/Physics.h"

namespace {

class BodyTest : public PhysicsScenario {};

TEST_F(BodyTest, DroppedBoxLandsOnTheFloorAndComesToRest) {
  std::vector<std::string> boxLines, floorLines;
  std::vector<Collision> boxHits, floorHits;
  // The position given to Floor is the middle of its top face: a box 1 high comes to rest on it
  // with its centre at 0.5.
  GameObject* floor = Floor("Floor", glm::vec3(0), glm::vec3(20, 1, 20));
  GameObject* box = BoxBody("Box", glm::vec3(0, 3, 0));
  Log(*box, boxLines)->collisions = &boxHits;
  Log(*floor, floorLines)->collisions = &floorHits;
  auto* body = box->GetComponent<Rigidbody>();

  // 150 steps are 3 seconds, while the fall of 2.5 units takes about 0.7, so there is ample time
  // to settle.
  Step(150);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(body->position().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(body->velocity()), 0.05f);
  // The absolute value is needed because a quaternion and its negative are the same rotation. A
  // dot above 0.9999 allows a tilt of about 1.6 degrees.
  EXPECT_GT(std::fabs(glm::dot(box->transform().rotation(), glm::quat(1, 0, 0, 0))), 0.9999f) << "it fell flat";
  EXPECT_TRUE(test.RunUntil([&] { return body->IsSleeping(); }, 5.0f)) << "a body at rest goes to sleep";

  // Touching for many steps still counts as one enter, and no exit means that the box did not
  // bounce clear of the floor.
  EXPECT_EQ(Count(boxLines, "CollisionEnter Floor"), 1);
  EXPECT_EQ(Count(floorLines, "CollisionEnter Box"), 1);
  EXPECT_EQ(Count(boxLines, "CollisionExit Floor"), 0);
  ASSERT_FALSE(boxHits.empty());
  ASSERT_FALSE(floorHits.empty());
  // The impact, as each side hears it: it fell about 2.5 units, so it met the floor at about 7 m/s.
  const Collision& onBox = boxHits.front();
  EXPECT_EQ(&onBox.gameObject(), floor);
  EXPECT_EQ(onBox.rigidbody(), nullptr);
  // The relative velocity is the other side's minus one's own: the box hears 0 - (-7) = 7 and the
  // floor hears -7. Normal and impulse change sign between the sides in the same way.
  EXPECT_GT(onBox.relativeVelocity().y, 6.0f);
  EXPECT_LT(onBox.relativeVelocity().y, 7.5f);
  ASSERT_GT(onBox.contactCount(), 0);
  EXPECT_NEAR(onBox.contacts()[0].normal.y, 1.0f, 1e-3f) << "from the floor toward the box";
  EXPECT_NEAR(onBox.contacts()[0].point.y, 0.0f, 0.1f);
  EXPECT_GT(onBox.impulse().y, 0.0f);
  const Collision& onFloor = floorHits.front();
  EXPECT_EQ(&onFloor.gameObject(), box);
  EXPECT_EQ(onFloor.rigidbody(), body);
  EXPECT_LT(onFloor.relativeVelocity().y, -6.0f);
  EXPECT_NEAR(onFloor.contacts()[0].normal.y, -1.0f, 1e-3f);
  EXPECT_LT(onFloor.impulse().y, 0.0f);
  EXPECT_TRUE(test.errors().empty());
}

struct PushCase {
  const char* name;
  // Called between two steps, so its effect is seen after exactly one.
  std::function<void(Rigidbody&)> push;
  glm::vec3 velocity;         // after one step
  glm::vec3 angularVelocity;  // after one step
};

// BodyTest already derives from the gtest base class, so only the parameter interface is added;
// TestWithParam would bring that base in twice.
class ForceModeTest : public BodyTest, public ::testing::WithParamInterface<PushCase> {};

// A sphere of mass 2 and radius 0.5 (inertia 0.2) without gravity, pushed for one 0.02 s step.
TEST_P(ForceModeTest, OneStepChangesTheVelocityAsTheModeSays) {
  GameObject* ball = GameObject::Create("Ball");
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  Rigidbody* body = Body(*ball, 2.0f);
  body->SetUseGravity(false);
  // This step passes before the push, so the expected values cover the second step alone.
  Step();
  GetParam().push(*body);
  Step();
  const glm::vec3 v = body->velocity();
  const glm::vec3 w = body->angularVelocity();
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(v[i], GetParam().velocity[i], 1e-5f) << "axis " << i;
    EXPECT_NEAR(w[i], GetParam().angularVelocity[i], 1e-5f) << "axis " << i;
  }
}

// With mass 2 and a step of 0.02, a force of 10 gives 10 / 2 * 0.02 = 0.1, an acceleration 10 *
// 0.02 = 0.2, an impulse 10 / 2 = 5, and a velocity change is taken as it is. Turning works alike
// with the inertia 0.4 * 2 * 0.25 = 0.2: a torque of 1 gives 1 / 0.2 * 0.02 = 0.1 and an angular
// impulse 5. Drag divides the velocity by 1 + drag * step, here 1.02.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(
        PushCase{"Force", [](Rigidbody& b) { b.AddForce({10, 0, 0}); }, {0.1f, 0, 0}, {0, 0, 0}},
        PushCase{"Acceleration", [](Rigidbody& b) { b.AddForce({10, 0, 0}, ForceMode::Acceleration); }, {0.2f, 0, 0}, {0, 0, 0}},
        PushCase{"Impulse", [](Rigidbody& b) { b.AddForce({10, 0, 0}, ForceMode::Impulse); }, {5, 0, 0}, {0, 0, 0}},
        PushCase{"VelocityChange", [](Rigidbody& b) { b.AddForce({0, 0, -3}, ForceMode::VelocityChange); }, {0, 0, -3}, {0, 0, 0}},
        PushCase{"ForcesAddUp", [](Rigidbody& b) { b.AddForce({10, 0, 0}); b.AddForce({0, 20, 0}); }, {0.1f, 0.2f, 0}, {0, 0, 0}},
        PushCase{"Torque", [](Rigidbody& b) { b.AddTorque({0, 1, 0}); }, {0, 0, 0}, {0, 0.1f, 0}},
        PushCase{"AngularAcceleration", [](Rigidbody& b) { b.AddTorque({0, 1, 0}, ForceMode::Acceleration); }, {0, 0, 0}, {0, 0.02f, 0}},
        PushCase{"AngularImpulse", [](Rigidbody& b) { b.AddTorque({0, 1, 0}, ForceMode::Impulse); }, {0, 0, 0}, {0, 5, 0}},
        PushCase{"AngularVelocityChange", [](Rigidbody& b) { b.AddTorque({2, 0, 0}, ForceMode::VelocityChange); }, {0, 0, 0}, {2, 0, 0}},
        PushCase{"DragOfOne", [](Rigidbody& b) { b.SetDrag(1); b.SetVelocity({10, 0, 0}); }, {10 / 1.02f, 0, 0}, {0, 0, 0}},
        PushCase{"FrozenAxesStayStill",
                 [](Rigidbody& b) {
                   // Only the push along y is left: x is frozen, and so are all three axes of
                   // rotation.
                   b.SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
                   b.AddForce({10, 10, 0}, ForceMode::VelocityChange);
                   b.AddTorque({1, 1, 1}, ForceMode::VelocityChange);
                 },
                 {0, 10, 0}, {0, 0, 0}},
        PushCase{"KinematicIgnoresForces",
                 [](Rigidbody& b) {
                   b.SetIsKinematic(true);
                   b.AddForce({10, 0, 0}, ForceMode::Impulse);
                 },
                 {0, 0, 0}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// 50 steps make one second, so the speed equals the acceleration, whatever the mass of 3.
TEST_F(BodyTest, GravityPullsAtNineEightyOne) {
  GameObject* ball = GameObject::Create("Ball");
  ball->AddComponent<SphereCollider>();
  Rigidbody* body = Body(*ball, 3.0f);
  Step(50);
  EXPECT_NEAR(body->velocity().y, -9.81f, 1e-3f);
  // The tolerance is wide because motion in steps differs from the exact curve: over 50 steps the
  // sum is off by about 0.1.
  EXPECT_NEAR(ball->transform().position().y, -0.5f * 9.81f, 0.2f);
}

TEST_F(BodyTest, PushedOffTheEdgeItFallsOutOfTheCourse) {
  Floor("Course", glm::vec3(0), glm::vec3(4, 1, 4));
  GameObject* box = BoxBody("Box", glm::vec3(1, 0.5f, 0));
  auto* body = box->GetComponent<Rigidbody>();
  Step(20);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f) << "it rests on the course first";
  body->AddForce({6, 0, 0}, ForceMode::VelocityChange);
  EXPECT_TRUE(test.RunUntil([&] { return box->transform().position().y < -10.0f; }, 5.0f));
  // The course ends at x 2, so the box went over its edge and not through it.
  EXPECT_GT(box->transform().position().x, 2.0f);
}

TEST_F(BodyTest, KinematicMoveSweepsAndPushesWhatItMeets) {
  std::vector<std::string> pusherLines;
  Floor("Floor", glm::vec3(0), glm::vec3(20, 1, 20));
  GameObject* crate = BoxBody("Crate", glm::vec3(0, 0.5f, 0));
  GameObject* pusher = BoxBody("Pusher", glm::vec3(-2, 0.5f, 0));
  Log(*pusher, pusherLines);
  auto* body = pusher->GetComponent<Rigidbody>();
  body->SetIsKinematic(true);
  // The hook reads this through a reference, so clearing it below stops the moves before the
  // pusher is placed by hand.
  bool moving = true;
  auto* hook = pusher->AddComponent<StepHook>();
  hook->onFixedUpdate = [body, &moving] {
    // The target is 0.05 ahead of where the body is now, and the hook sets it anew for each step;
    // 60 steps carry the pusher from -2 to 1.
    if (moving) body->MovePosition(body->position() + glm::vec3(0.05f, 0, 0));
  };

  Step(60);
  EXPECT_NEAR(pusher->transform().position().x, -2.0f + 60 * 0.05f, 1e-4f) << "exactly where it was sent";
  EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-6f) << "a kinematic body ignores gravity";
  EXPECT_NEAR(body->velocity().x, 0.05f / 0.02f, 1e-3f) << "swept at its speed";
  // Two boxes of width 1 touch with their centres 1 apart; 0.9 leaves room for a slight overlap.
  EXPECT_GT(crate->transform().position().x, pusher->transform().position().x + 0.9f) << "pushed ahead of it";
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(Count(pusherLines, "CollisionEnter Crate"), 1);
  EXPECT_EQ(Count(pusherLines, "CollisionEnter Floor"), 0) << "kinematic against static reports nothing";

  // Placed through its Transform it jumps: no sweep, no speed.
  moving = false;
  pusher->transform().SetPosition({-6, 0.5f, 0});
  Step();
  EXPECT_NEAR(body->position().x, -6.0f, 1e-5f);
  // Taken as a sweep, these 7 units in one step would read as a speed of 350.
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
}

struct PlaceCase {
  const char* name;
  // Called between two steps, when the ball has already moved for one.
  std::function<void(GameObject&)> place;
};

class PlacementTest : public BodyTest, public ::testing::WithParamInterface<PlaceCase> {};

// Placing a dynamic body (by MovePosition or through its Transform) puts it there; it keeps going.
TEST_P(PlacementTest, PlacedBodyKeepsItsVelocity) {
  GameObject* ball = GameObject::Create("Ball");
  ball->AddComponent<SphereCollider>();
  Rigidbody* body = Body(*ball);
  body->SetUseGravity(false);
  body->SetVelocity({0, 0, 3});
  Step();
  GetParam().place(*ball);
  Step();
  EXPECT_NEAR(body->position().x, 5.0f, 1e-5f);
  // Placing sets z back to 0 and so drops the first step's travel; what remains is one step at
  // speed 3, or 0.06.
  EXPECT_NEAR(body->position().z, 3.0f * 0.02f, 1e-5f);
  EXPECT_NEAR(ball->transform().position().x, 5.0f, 1e-5f);
  EXPECT_NEAR(body->velocity().z, 3.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Ways, PlacementTest,
                         ::testing::Values(PlaceCase{"MovePosition",
                                                     [](GameObject& go) {
                                                       go.GetComponent<Rigidbody>()->MovePosition({5, 0, 0});
                                                     }},
                                           PlaceCase{"TransformSetPosition",
                                                     [](GameObject& go) { go.transform().SetPosition({5, 0, 0}); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, ChildCollidersMakeOneScaledBody) {
  std::vector<std::string> cartLines, hullLines;
  std::vector<Collision> floorHits;
  GameObject* floor = Floor("Floor", glm::vec3(0), glm::vec3(20, 1, 20));
  floor->AddComponent<ContactLog>()->collisions = &floorHits;
  GameObject* cart = GameObject::Create("Cart");
  cart->transform().SetPosition({0, 2, 0});
  cart->transform().SetLocalScale({1, 2, 1});
  GameObject* hull = GameObject::Create("Hull", &cart->transform());
  hull->transform().SetLocalPosition({0, 0.25f, 0});
  hull->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 1});  // 1 high once scaled, bottom at the cart's origin
  GameObject* mast = GameObject::Create("Mast", &hull->transform());
  // Under the y scale of 2 the local 0.5 becomes 1, which puts the ball's centre 1.5 above the
  // cart's origin. Its radius grows by the largest scale axis, from 0.25 to 0.5, although x and z
  // are not scaled.
  mast->transform().SetLocalPosition({-0.5f, 0.5f, 0});
  mast->AddComponent<SphereCollider>()->SetRadius(0.25f);  // scaled: a ball of 0.5 on top of the hull, top at 2
  Rigidbody* body = Body(*cart, 4.0f);
  Log(*cart, cartLines);
  Log(*hull, hullLines);

  Step(150);
  // The hull's bottom is level with the cart's origin, so the cart comes to rest at 0.
  EXPECT_NEAR(cart->transform().position().y, 0.0f, 0.02f);
  EXPECT_EQ(hull->GetComponent<BoxCollider>()->attachedRigidbody(), body);
  EXPECT_EQ(Count(cartLines, "CollisionEnter Floor"), 1) << "the body's object hears its child's contacts";
  EXPECT_EQ(Count(hullLines, "CollisionEnter Floor"), 1);
  ASSERT_FALSE(floorHits.empty());
  // The collider is the child's own shape that touched, while the object and the rigidbody are
  // those of the whole cart.
  EXPECT_EQ(&floorHits.front().collider(), hull->GetComponent<BoxCollider>());
  EXPECT_EQ(&floorHits.front().gameObject(), cart) << "the other side is the body";
  EXPECT_EQ(floorHits.front().rigidbody(), body);

  // The mast sits on top of the hull, so a hit on it would mean that the cart had tipped over.
  for (const Collision& hit : floorHits) EXPECT_NE(&hit.collider(), mast->GetComponent<SphereCollider>());

  RaycastHit hit;
  // The mast spans x from -1 to 0, so a ray at 0.9 passes it and meets the hull's top at 1. The
  // second ray, at -0.5, meets the mast first, at 2.
  ASSERT_TRUE(Physics::Raycast({0.9f, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, hull->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody(), body);
  EXPECT_NEAR(hit.point.y, 1.0f, 0.03f);
  ASSERT_TRUE(Physics::Raycast({-0.5f, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, mast->GetComponent<SphereCollider>());
  EXPECT_NEAR(hit.point.y, 2.0f, 0.03f);
}

TEST_F(BodyTest, SpinsAboutTheCentreOfItsColliders) {
  GameObject* flag = GameObject::Create("Flag");
  auto* cloth = flag->AddComponent<BoxCollider>();
  cloth->SetCenter({1, 0, 0});  // the object's origin is the flag's pole, one unit to the side
  cloth->SetSize({2, 1, 0.1f});
  Rigidbody* body = Body(*flag);
  body->SetUseGravity(false);
  // Without angular drag the spin keeps its 2 radians a second: 40 steps of 0.02 turn it by 1.6.
  body->SetAngularDrag(0);
  body->AddTorque({0, 2, 0}, ForceMode::VelocityChange);
  Step(40);  // 1.6 radians
  const glm::vec3 centre = flag->transform().TransformPoint(cloth->center());
  EXPECT_NEAR(glm::length(centre - glm::vec3(1, 0, 0)), 0.0f, 1e-3f);
  // The body's position is the object's origin, not its centre of mass. It runs on a circle of
  // radius 1 around the centre, and the chord after 1.6 radians is about 1.43 long.
  EXPECT_NEAR(glm::length(body->position()), std::sqrt(2.0f - 2.0f * std::cos(1.6f)), 1e-3f) << "the pole swings round";
  EXPECT_NEAR(glm::angle(body->rotation()), 1.6f, 1e-3f);
}

TEST_F(BodyTest, ABodyTakesOverTheCollidersOfItsObjectAndGivesThemBack) {
  Floor("Floor", glm::vec3(0), glm::vec3(20, 1, 20));
  GameObject* box = GameObject::Create("Box");
  box->transform().SetPosition({0, 3, 0});
  box->AddComponent<BoxCollider>();
  // The collider is in the world for some steps before a body is added, so the body must take over
  // one that was already static.
  Step(10);
  EXPECT_EQ(box->transform().position().y, 3.0f) << "static without a body";
  Rigidbody* body = Body(*box);
  Step(100);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f) << "fell with its new body and landed";
  // Only the component goes; the box and its collider stay, and the steps after it let the change
  // take hold before the ball is made.
  Destroy(body);
  Step(2);
  GameObject* ball = GameObject::Create("Ball");
  ball->transform().SetPosition({0, 3, 0});
  ball->AddComponent<SphereCollider>();
  Body(*ball);
  const float stopped = box->transform().position().y;
  Step(100);
  EXPECT_EQ(box->transform().position().y, stopped) << "static again";
  // The box's top is 0.5 above its centre and the ball's radius is 0.5, which makes 1. The ball
  // landing there shows that the collider is still in the world after its body went.
  EXPECT_NEAR(ball->transform().position().y, stopped + 1.0f, 0.02f) << "resting on it";
}

TEST_F(BodyTest, BodiesAsleepOnAColliderThatGoesWakeAndFall) {
  Floor("Floor", glm::vec3(0), glm::vec3(20, 1, 20));
  GameObject* shelf = Floor("Shelf", {0, 2, 0}, {3, 0.2f, 3});
  GameObject* box = BoxBody("Box", {0, 2.5f, 0});
  // The box must really be asleep first: a sleeping body is not moved, so unless it is woken it
  // would hang at 2.5 once the shelf is gone.
  ASSERT_TRUE(test.RunUntil([&] { return box->GetComponent<Rigidbody>()->IsSleeping(); }, 5.0f));
  shelf->GetComponent<BoxCollider>()->SetEnabled(false);
  // 60 steps are 1.2 seconds; the fall of 2 units takes about 0.64.
  Step(60);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
}

TEST(PhysicsWithoutAWorldTest, ComponentsDoNothingHarmful) {
  Runtime runtime;
  GameObject* box = GameObject::Create("Box");
  box->transform().SetPosition({0, 2, 0});
  auto* collider = box->AddComponent<BoxCollider>();
  Rigidbody* body = box->AddComponent<Rigidbody>();
  // None of these calls may have an effect without a world: below, the velocity reads as zero and
  // the position is still the one set on the Transform, not (5, 5, 5).
  body->AddForce({1, 0, 0}, ForceMode::Impulse);
  body->SetVelocity({1, 2, 3});
  body->MovePosition({5, 5, 5});
  collider->SetSize({2, 2, 2});
  collider->SetIsTrigger(true);
  // 20000 microseconds is the length of one physics step, so each frame has time for one.
  for (int i = 0; i < 5; ++i) runtime.RunFrameMicros(20000);
  EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
  EXPECT_EQ(body->position(), glm::vec3(0, 2, 0));
  EXPECT_FALSE(body->IsSleeping());
  // The link between collider and body comes from the objects themselves and holds without a
  // world, while the queries below find nothing.
  EXPECT_EQ(collider->attachedRigidbody(), body);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
  EXPECT_TRUE(Physics::OverlapSphere({0, 2, 0}, 1).empty());
  // Switching off and destroying take the components down as well, and the last frame lets that
  // run to its end.
  box->SetActive(false);
  Destroy(box);
  runtime.RunFrameMicros(20000);
}

}  // namespace
