/*
 * Checks the props on their own, with a counting aspirator in place of the unit's bag.
 * StartVacuumEffect takes the prop out of physics and navigation at once and hangs it under the
 * intake point; the following frames pull it in, until it reports itself to the aspirator and
 * leaves the scene. The aspirator stores kind, ammo, frame and local pose at the moment of the
 * report, which outlive the prop. Its list is shared within a test, so loops over several props
 * clear it before each catch.
 */
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "PropScenario.h"
#include "game_common/ConstValue.h"
#include "platform/core/EulerAngles.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/physics/Collider.h"
#include "props/Coin.h"

namespace {

using App::GameScene::Entities::Coin;
using App::Libs::ConstValue;

class ObstacleTest : public PropScenario {
 protected:
  static int Layer(const char* name) { return LayerMask::NameToLayer(name); }
};

TEST_F(ObstacleTest, EveryPropTemplateIsATaggedBodyOfItsKind) {
  struct Case {
    const char* name;
    ObstacleKind kind;
    BulletPower ammo;
    bool carves;
  };
  // Templates that are not ammo boxes still carry an ammo value, and it reads Maximum; the kind
  // has to be checked before that value means anything. The coin is the one template without a
  // navigation obstacle.
  const Case cases[] = {{"AmmoBox", ObstacleKind::Ammo, BulletPower::Maximum, true},
                        {"AmmoBoxHigh", ObstacleKind::Ammo, BulletPower::High, true},
                        {"AmmoBoxMedium", ObstacleKind::Ammo, BulletPower::Medium, true},
                        {"AmmoBoxLow", ObstacleKind::Ammo, BulletPower::Low, true},
                        {"Expander", ObstacleKind::Expander, BulletPower::Maximum, true},
                        {"BombProp", ObstacleKind::Bomb, BulletPower::Maximum, true},
                        {"Coin", ObstacleKind::Coin, BulletPower::Maximum, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Obstacle* prop = Spawn(c.name, {0.0f, 0.0f, 5.0f});
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->name(), c.name);
    EXPECT_EQ(prop->Kind(), c.kind);
    EXPECT_EQ(prop->AmmoQt(), c.ammo);
    EXPECT_EQ(prop->IsBomb(), c.kind == ObstacleKind::Bomb);
    EXPECT_EQ(prop->GetComponent<Coin>() != nullptr, c.kind == ObstacleKind::Coin);
    EXPECT_TRUE(prop->IsAlive());
    EXPECT_EQ(prop->tag(), ConstValue::Tags::Object);
    EXPECT_EQ(prop->gameObject().layer(), Layer("Obstacle"));
    EXPECT_NE(prop->GetComponent<Collider>(), nullptr) << "the intake finds the prop on its collider's object";
    EXPECT_NE(prop->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(prop->GetComponent<NavMeshObstacle>() != nullptr, c.carves);
    Destroy(&prop->gameObject());
  }
}

// A second catch of a prop already on its way changes nothing.
TEST_F(ObstacleTest, EachKindFliesIntoTheIntakePointAndIsReportedOnce) {
  const char* const names[] = {"AmmoBox", "AmmoBoxLow", "Expander", "BombProp", "Coin"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // The wait below ends as soon as the list is not empty, so an entry left from the previous
    // prop would end it before this one arrives.
    aspirator.swallowed.clear();
    Obstacle* prop = Spawn(name, {1.0f, 0.0f, 4.0f});
    ASSERT_NE(prop, nullptr);
    const ObstacleKind kind = prop->Kind();
    const BulletPower ammo = prop->AmmoQt();
    int left = 0;
    CountLeaving(*prop, left);
    Ref<Obstacle> ref = prop;
    // Measured in the intake point's own space, because the prop becomes its child and its local
    // position is what gets halved.
    const float start = glm::length(Intake()->InverseTransformPoint(prop->transform().position()));
    const int64_t caught = Time::frameCount();

    prop->StartVacuumEffect(aspirator);
    prop->StartVacuumEffect(aspirator);
    // All of this holds before any frame has run: the catch itself takes the prop out of collision
    // and carving, so nothing can push it or catch it afresh on the way.
    EXPECT_FALSE(prop->IsAlive());
    EXPECT_TRUE(prop->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_FALSE(prop->GetComponent<Collider>()->enabled());
    // The coin has no navigation obstacle, hence the guard.
    if (auto* carving = prop->GetComponent<NavMeshObstacle>()) {
      EXPECT_FALSE(carving->enabled());
    }
    EXPECT_EQ(prop->gameObject().layer(), Layer("NoCollisionToPlayerAndEnemy"));
    EXPECT_EQ(prop->transform().parent(), Intake());
    test.RunFrames(1);
    EXPECT_TRUE(aspirator.swallowed.empty()) << "still on its way";
    // One frame halves the distance once. If the second catch had started a pull of its own, the
    // prop would be closer than half by now.
    EXPECT_NEAR(glm::length(prop->transform().localPosition()), start / 2.0f, start * 1e-4f);

    ASSERT_TRUE(test.RunUntil([&] { return !aspirator.swallowed.empty(); }, 1.0f));
    ASSERT_EQ(aspirator.swallowed.size(), 1u);
    const CountingAspirator::Swallowed& got = aspirator.swallowed[0];
    EXPECT_EQ(got.kind, kind);
    EXPECT_EQ(got.ammoQt, ammo);
    EXPECT_EQ(got.parent, Intake());
    EXPECT_LE(got.frame - caught, 20);
    EXPECT_LE(glm::length(got.localPosition), 0.1f) << "reported at the intake point";
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(ref) << "gone with the frame it was reported in";
    test.RunFrames(2);
    EXPECT_EQ(aspirator.swallowed.size(), 1u);
    EXPECT_EQ(left, 1);
  }
}

// The distance halves each step; the scale and the tumble follow it.
TEST_F(ObstacleTest, ThePullEndsWithinAFifthOfAUnitOrAfterTwentySteps) {
  struct Case {
    const char* label;
    glm::vec3 local;  // from the intake point, in its own space
    int steps;
  };
  // The distance is tested before each halving, so the step that starts within 0.2 is the last.
  // From 0.3, step one leads to 0.15 and step two, starting inside, ends at 0.075. From 40, eight
  // steps give 0.156 and the ninth ends the pull. From 300000, twenty halvings still leave about
  // 0.29, and the step limit ends it there.
  const Case cases[] = {{"at the intake point", {0.0f, 0.0f, 0.0f}, 1},
                        {"inside a fifth of a unit", {0.0f, 0.1f, 0.15f}, 1},
                        {"just outside", {0.0f, 0.3f, 0.0f}, 2},
                        {"a few units away", {0.0f, 40.0f, 0.0f}, 9},
                        {"further than twenty halvings reach", {0.0f, 3.0e5f, 0.0f}, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    aspirator.swallowed.clear();
    Obstacle* prop = Spawn("AmmoBox", {0.0f, 0.0f, 6.0f});
    ASSERT_NE(prop, nullptr);
    const glm::quat before = prop->transform().rotation();
    // Placed through the intake point's transform, so that the offset in its space is exact
    // whatever its position, rotation or scale.
    prop->transform().SetPosition(Intake()->TransformPoint(c.local));
    const int64_t caught = Time::frameCount();
    prop->StartVacuumEffect(aspirator);
    ASSERT_TRUE(test.RunUntil([&] { return !aspirator.swallowed.empty(); }, 1.0f));
    const CountingAspirator::Swallowed& got = aspirator.swallowed[0];
    EXPECT_EQ(got.frame - caught, c.steps);
    const float pull = std::pow(0.5f, static_cast<float>(c.steps));
    // The scale shrinks by a fifth each step: two steps leave 0.64, nine about 0.13.
    const float shrink = std::pow(0.8f, static_cast<float>(c.steps));
    for (int axis = 0; axis < 3; ++axis) {
      // The tolerance has a fixed part for offsets near zero and a relative part of a thousandth
      // for the rounding of large ones.
      EXPECT_NEAR(got.localPosition[axis], c.local[axis] * pull, 1e-4f + std::fabs(c.local[axis]) * pull * 1e-3f);
      EXPECT_NEAR(got.localScale[axis], shrink, 1e-5f);
    }
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared; below 0.9999 means a turn of more than about 1.6 degrees.
    EXPECT_LT(std::fabs(glm::dot(got.rotation, before)), 0.9999f) << "it tumbled";
    test.RunFrames(1);
  }
}

TEST_F(ObstacleTest, APropThatIsNotVacuumableIgnoresTheCatch) {
  Obstacle* prop = Spawn("AmmoBox", {0.0f, 0.0f, 5.0f}, {{"_isVacuumable", false}});
  ASSERT_NE(prop, nullptr);
  Transform* parent = prop->transform().parent();
  int left = 0;
  CountLeaving(*prop, left);
  prop->StartVacuumEffect(aspirator);
  EXPECT_TRUE(prop->IsAlive());
  EXPECT_FALSE(prop->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_TRUE(prop->GetComponent<Collider>()->enabled());
  EXPECT_TRUE(prop->GetComponent<NavMeshObstacle>()->enabled());
  EXPECT_EQ(prop->gameObject().layer(), Layer("Obstacle"));
  test.RunFrames(30);
  EXPECT_EQ(prop->transform().parent(), parent);
  EXPECT_NEAR(glm::distance(prop->transform().position(), glm::vec3(0.0f, 0.0f, 5.0f)), 0.0f, 0.05f);
  EXPECT_TRUE(aspirator.swallowed.empty());
  EXPECT_EQ(left, 0);
}

// Off the edge of the floor; the prop is removed at the first frame it is below the death height.
TEST_F(ObstacleTest, APropFallingOffTheCourseIsRemovedOnce) {
  const char* const names[] = {"AmmoBox", "Expander", "BombProp"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    Obstacle* prop = Spawn(name, {30.0f, 0.0f, 0.0f});
    ASSERT_NE(prop, nullptr);
    Ref<Obstacle> ref = prop;
    int left = 0;
    float heightWhenLeaving = 0.0f;
    prop->OnDestroyEvent().Add([&] {
      ++left;
      // The event fires while the prop can still be reached through the Ref, so its height at
      // removal can be read here.
      heightWhenLeaving = ref->transform().position().y;
    });
    float lastHeight = 0.0f;
    ASSERT_TRUE(test.RunUntil([&] {
      // Sampling stops once the event has fired, so this keeps the last height seen before the
      // removal and not the one below the threshold.
      if (ref && left == 0) lastHeight = ref->transform().position().y;
      return !ref;
    }, 4.0f));
    EXPECT_EQ(left, 1);
    EXPECT_LT(heightWhenLeaving, ConstValue::DeathThresholdHeight);
    EXPECT_GE(lastHeight, ConstValue::DeathThresholdHeight) << "removed at the first frame below";
  }
  EXPECT_TRUE(aspirator.swallowed.empty());
}

TEST_F(ObstacleTest, ACoinSpinsFourDegreesAFrameAndStaysBelowTheDeathHeight) {
  Obstacle* coin = Spawn("Coin", {0.0f, 0.0f, 5.0f});
  ASSERT_NE(coin, nullptr);
  int left = 0;
  CountLeaving(*coin, left);
  const float yaw = EulerAngles::FromQuaternion(coin->transform().localRotation()).y;
  test.RunFrames(5);
  // Normalizing handles the wrap: from 350 to 10 degrees the plain difference is -340, which
  // becomes 20.
  const float turned =
      EulerAngles::Normalize360(EulerAngles::FromQuaternion(coin->transform().localRotation()).y - yaw);
  EXPECT_NEAR(turned, 20.0f, 1e-3f) << "4 degrees a frame about +Y, for 5 frames";

  // This is far below the height at which the other props are removed; the coin must survive there
  // and also not fall further.
  coin->transform().SetPosition({0.0f, -20.0f, 5.0f});
  test.RunFrames(10);
  ASSERT_FALSE(coin->IsDestroyed());
  EXPECT_TRUE(coin->IsAlive());
  EXPECT_EQ(left, 0);
  EXPECT_NEAR(coin->transform().position().y, -20.0f, 1e-4f) << "its body holds it there";
}

TEST_F(ObstacleTest, WithoutARunnerAPropIsSwallowedWhereItStands) {
  errorsExpected = true;
  Obstacle* prop = Spawn("Expander", {0.0f, 0.0f, 5.0f});
  ASSERT_NE(prop, nullptr);
  // Cleared after the spawn, so the prop is built normally and finds the runner missing at the
  // catch.
  context->Player = nullptr;
  int left = 0;
  CountLeaving(*prop, left);
  prop->StartVacuumEffect(aspirator);
  // No frame runs after the catch: with no point to fly to, the prop reports itself and leaves
  // within the call, and logs one error.
  ASSERT_EQ(aspirator.swallowed.size(), 1u);
  EXPECT_EQ(aspirator.swallowed[0].kind, ObstacleKind::Expander);
  EXPECT_EQ(left, 1);
  ASSERT_EQ(test.errors().size(), 1u);
  EXPECT_NE(test.errors()[0].find("no player intake point"), std::string::npos) << test.errors()[0];
}

}  // namespace
