#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/EulerAngles.h"
#include "platform/core/Objects.h"

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z;
}

TEST(TransformTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    glm::vec3 in, out;
  };
  for (const Case& c : {Case{{0, -5, 0}, {0, 355, 0}}, Case{{10, 20, 30}, {10, 20, 30}},
                        Case{{-30, 190, 0}, {330, 190, 0}}, Case{{0, 0, -90}, {0, 0, 270}}}) {
    ExpectNear(EulerAngles::FromQuaternion(EulerAngles::ToQuaternion(c.in)), c.out);
  }
}

TEST(TransformTest, YawNinetyFacesPlusX) {
  Runtime runtime;
  Transform& t = GameObject::Create("T")->transform();
  t.SetEulerAngles({0, 90, 0});
  ExpectNear(t.forward(), {1, 0, 0});
  ExpectNear(t.right(), {0, 0, -1});
}

TEST(TransformTest, SetParentKeepsOrKeepsNotTheWorldPlacement) {
  Runtime runtime;
  Transform& parent = GameObject::Create("P")->transform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});

  Transform& kept = GameObject::Create("Kept")->transform();
  kept.SetPosition({10, 0, 4});
  kept.SetParent(&parent, true);
  ExpectNear(kept.position(), {10, 0, 4});
  ExpectNear(kept.localPosition(), {-2, 0, 0});
  ExpectNear(kept.lossyScale(), {1, 1, 1});

  Transform& local = GameObject::Create("Local")->transform();
  local.SetLocalPosition({0, 0, 1});
  local.SetParent(&parent, false);
  ExpectNear(local.localPosition(), {0, 0, 1});
  ExpectNear(local.position(), {12, 0, 0});

  local.SetParent(nullptr, true);
  ExpectNear(local.position(), {12, 0, 0});
  EXPECT_EQ(runtime.activeScene().rootCount(), 2u);  // P and Local; Kept is under P
}

TEST(TransformTest, ParentingUnderOwnDescendantIsRefused) {
  Runtime runtime;
  Transform& a = GameObject::Create("A")->transform();
  Transform& b = GameObject::Create("B", &a)->transform();
  a.SetParent(&b);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(a.parent(), nullptr);
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDisables) {
  Runtime runtime;
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  GameObject* child = GameObject::Create("Child");
  child->transform().SetParent(&off->transform());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

}  // namespace
