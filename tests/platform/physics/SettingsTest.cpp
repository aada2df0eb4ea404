/*
 * Checks how the platform reads physics settings and prefabs, from the project's own assets and
 * from small folders written by each test. A test first writes its JSON, then makes a TestRuntime
 * on that folder, and only then asks the static Physics and LayerMask lookups or instantiates
 * prefabs. Expected complaints are found with Logged on a LogRecorder, or through
 * Resources::LastError when a prefab does not load. The good entries beside the bad ones are
 * checked too, so tolerance is tested as well as refusal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/assets/AssetFolder.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/LogRecorder.h"
#include "platform/testing/TestRuntime.h"

namespace {

// The settings are read while the runtime is made, before it listens to the log itself.
bool Logged(const LogRecorder& log, const std::string& part) {
  // A match on part of a message is enough, so a prefix such as a file name may change without
  // failing the tests.
  for (const std::string& e : log.Errors()) {
    if (e.find(part) != std::string::npos) return true;
  }
  return false;
}

// Pins layer numbers as well as the matrix: 14 and 16 are the indices the names must resolve to,
// so reordering the layers in the project's settings fails here.
TEST(PhysicsSettingsTest, TheGamesLayerMatrixKeepsTheNoCollisionLayerOffPlayerAndEnemies) {
  TestRuntime test(NOZZLE_ASSETS_DIR);
  const int noCollision = LayerMask::NameToLayer("NoCollisionToPlayerAndEnemy");
  ASSERT_EQ(noCollision, 14);
  EXPECT_EQ(LayerMask::NameToLayer("Gimmick"), 16);
  for (const char* other : {"Player", "Enemy", "Intake"}) {
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(noCollision, LayerMask::NameToLayer(other))) << other;
  }
  // The last name is the layer itself, so two objects on it must still collide with each other.
  for (const char* other : {"Default", "Ground", "Obstacle", "NoCollisionToPlayerAndEnemy"}) {
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(noCollision, LayerMask::NameToLayer(other))) << other;
  }
  // Player and Enemy are each ignored by layer 14, but that must not spread to the pair they form
  // together.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Player"), LayerMask::NameToLayer("Enemy")));
  EXPECT_TRUE(test.errors().empty());
}

// A layer's number is its place in "layers": Default 0, A 1, B 2, C 3. The bad entries sit between
// two good ones, so reading has to continue past each of them.
TEST(PhysicsSettingsTest, BadIgnorePairsAreLoggedAndTheGoodOnesKept) {
  AssetFolder assets;
  assets.Write("Settings/physics.json", R"({"layers": ["Default", "A", "B", "C"],
      "ignore": [["A", "B"], ["A", "Nope"], ["C"], 5, ["B", 7], ["C", "C"]]})");
  // The recorder must exist before the runtime, since the complaints are made while the runtime is
  // being constructed.
  LogRecorder log;
  TestRuntime test(assets.root());
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(1, 2));
  // ["C", "C"] is the last entry, after four bad ones, and shows that a layer may be set to ignore
  // itself.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(3, 3));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(1, 3));
  // The number in the message is the entry's place in "ignore", counted from 0: ["A", "Nope"] is
  // the second entry, so it is ignore[1].
  EXPECT_TRUE(Logged(log, "ignore[1]: there is no layer named 'Nope'"));
  EXPECT_TRUE(Logged(log, "ignore[2]: expected a pair of layer names"));
  EXPECT_TRUE(Logged(log, "ignore[3]: expected a pair of layer names"));
  EXPECT_TRUE(Logged(log, "ignore[4]: expected a layer name but got 7"));
}

TEST(PhysicsSettingsTest, DamagedSettingsLeaveEveryLayerColliding) {
  AssetFolder assets;
  // The JSON stops in the middle of a pair, so the document does not parse and not even its first
  // pair may take effect.
  assets.Write("Settings/physics.json", R"({"layers": ["Default", "A"], "ignore": [["A", )");
  LogRecorder log;
  TestRuntime test(assets.root());
  EXPECT_TRUE(Logged(log, "the layer collision matrix cannot be read"));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 1));
}

TEST(PhysicsSettingsTest, PrefabsDescribeBodiesAndColliders) {
  AssetFolder assets;
  assets.Write("Prefabs/Crate.json", R"({"name": "Crate", "components": [
      {"type": "Rigidbody", "_mass": 3, "_drag": 0.5, "_useGravity": false,
       "_constraints": ["FreezePositionY", "FreezeRotation"]},
      {"type": "CapsuleCollider", "_radius": 0.25, "_height": 1, "_direction": "Z", "_isTrigger": true,
       "_center": [0, 1, 0]}],
    "children": [{"name": "Lid", "components": [{"type": "BoxCollider", "_size": [1, 0.1, 1]}]}]})");
  // Constraints can be written as a list of names, as in Crate, or as a plain number; 126 has to
  // come out equal to FreezeAll.
  assets.Write("Prefabs/Kinematic.json",
               R"({"components": [{"type": "Rigidbody", "_isKinematic": true, "_constraints": 126},
                                  {"type": "SphereCollider", "_radius": 2}]})");
  assets.Write("Prefabs/Sideways.json", R"({"components": [{"type": "Rigidbody", "_constraints": "FreezeSideways"}]})");
  LogRecorder log;
  TestRuntime test(assets.root());

  GameObject* crate = test.Instantiate("Prefabs/Crate");
  ASSERT_NE(crate, nullptr);
  const auto* body = crate->GetComponent<Rigidbody>();
  EXPECT_EQ(body->mass(), 3.0f);
  EXPECT_EQ(body->drag(), 0.5f);
  EXPECT_FALSE(body->useGravity());
  EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
  const auto* capsule = crate->GetComponent<CapsuleCollider>();
  EXPECT_EQ(capsule->direction(), CapsuleDirection::Z);
  EXPECT_TRUE(capsule->isTrigger());
  EXPECT_EQ(capsule->center(), glm::vec3(0, 1, 0));
  // The lid has a collider but no Rigidbody of its own, so its collider must attach to the body on
  // its parent.
  EXPECT_EQ(crate->transform().Find("Lid")->gameObject().GetComponent<BoxCollider>()->attachedRigidbody(), body);

  GameObject* kinematic = test.Instantiate("Prefabs/Kinematic");
  ASSERT_NE(kinematic, nullptr);
  EXPECT_EQ(kinematic->GetComponent<Rigidbody>()->constraints(), RigidbodyConstraints::FreezeAll);
  EXPECT_EQ(kinematic->GetComponent<SphereCollider>()->radius(), 2.0f);

  // One unknown constraint name fails the whole prefab instead of giving a body without
  // constraints, and the log has to quote the name.
  EXPECT_EQ(test.Instantiate("Prefabs/Sideways"), nullptr);
  EXPECT_TRUE(Logged(log, "FreezeSideways"));
}

// A value that cannot be used: written in a file, the file does not load and the error names the
// field (the checker refuses it alike); set from code, it is logged and replaced.
TEST(PhysicsSettingsTest, ValuesThatCannotBeUsedAreRefusedInFilesAndReplacedFromCode) {
  AssetFolder assets;
  // Both components are wrong, and one load has to report both, each with its JSON path, rather
  // than stop at the first.
  assets.Write("Prefabs/Bad.json", R"({"name": "Bad", "components": [{"type": "Rigidbody", "_mass": -2},
      {"type": "SphereCollider", "_radius": -0.5}]})");
  assets.Write("Prefabs/Ball.json", R"({"name": "Ball", "components": [{"type": "Rigidbody", "_mass": 2},
      {"type": "SphereCollider", "_radius": 0.5}]})");
  TestRuntime test(assets.root());
  EXPECT_EQ(test.Instantiate("Prefabs/Bad"), nullptr);
  const std::string why = Resources::LastError("Prefabs/Bad");
  EXPECT_NE(why.find("at /components/0/_mass: must be a number of at least 0"), std::string::npos) << why;
  EXPECT_NE(why.find("at /components/1/_radius: must be a number of at least 0"), std::string::npos) << why;

  GameObject* ball = test.Instantiate("Prefabs/Ball");
  ASSERT_NE(ball, nullptr);
  auto* body = ball->GetComponent<Rigidbody>();
  // NaN leaves the mass of 2 that came from the file, while the 0 set next is raised to
  // kMinimumMass.
  body->SetMass(std::nanf(""));
  EXPECT_EQ(body->mass(), 2.0f);
  body->SetMass(0.0f);  // the game's weakest shot weighs nothing; the body stays dynamic
  EXPECT_EQ(body->mass(), Rigidbody::kMinimumMass);
  // A few frames give gravity time to act; a body treated as static or kinematic because of its
  // tiny mass would still be at height 0.
  test.RunFrames(4);
  EXPECT_LT(ball->transform().position().y, -0.01f) << "it still falls";
  EXPECT_FALSE(body->isKinematic());
}

}  // namespace
