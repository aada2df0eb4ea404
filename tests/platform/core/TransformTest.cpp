/*
 * Checks the Transform's angles, axes, parenting and world placement against values worked out by
 * hand or composed afresh. Parent links decide both placement and activity, so the tests change
 * links as well as positions. The longest test reads a leaf before and after each change along its
 * chain, to catch world values that were remembered for too long. Comparisons go through
 * ExpectNear, which allows 1e-4 on each axis for rounding.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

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
  // Negative angles come back with a full turn added, such as -5 as 355 and a pitch of -30 as 330.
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
  // Turning +Z to +X carries the right axis from +X to -Z.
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
  // Kept lies 4 along world +Z from the parent. Under a yaw of 90 degrees that is the parent's -X,
  // and its scale of 2 halves the distance to 2.
  ExpectNear(kept.localPosition(), {-2, 0, 0});
  ExpectNear(kept.lossyScale(), {1, 1, 1});

  Transform& local = GameObject::Create("Local")->transform();
  local.SetLocalPosition({0, 0, 1});
  local.SetParent(&parent, false);
  ExpectNear(local.localPosition(), {0, 0, 1});
  // Keeping the local values moves the object instead: one unit forward becomes two along world
  // +X, from 10 to 12.
  ExpectNear(local.position(), {12, 0, 0});

  local.SetParent(nullptr, true);
  ExpectNear(local.position(), {12, 0, 0});
  EXPECT_EQ(runtime.activeScene().rootCount(), 2u);  // P and Local; Kept is under P
}

// The world matrix is composed again from the local values up the chain, as a reference.
glm::mat4 ComposedWorld(const Transform& t) {
  // Read from right to left: a point is scaled, then turned, then moved. Another order would let
  // the scale or the turn act on the position too.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(glm::mat4(1.0f), t.localScale());
  return t.parent() ? ComposedWorld(*t.parent()) * local : local;
}

// A leaf's world placement is read after every kind of change to any link of its chain, each
// read following a read of the unchanged chain, so a stale remembered matrix would show.
TEST(TransformTest, WorldPlacementFollowsEveryChangeUpTheChain) {
  Runtime runtime;
  Transform& root = GameObject::Create("Root")->transform();
  Transform& middle = GameObject::Create("Middle", &root)->transform();
  Transform& leaf = GameObject::Create("Leaf", &middle)->transform();
  Transform& other = GameObject::Create("Other")->transform();
  other.SetPosition({-5, 2, 0});
  leaf.SetLocalPosition({0, 0, 1});
  struct Change {
    const char* what;
    std::function<void()> apply;
    bool reachesLeaf;
  };
  // Applied in turn to the same objects, so the order matters: root is unrelated to the leaf only
  // after middle has moved under other.
  const Change changes[] = {
      {"root moved", [&] { root.SetPosition({3, 0, 0}); }, true},
      {"middle turned", [&] { middle.SetLocalEulerAngles({0, 90, 0}); }, true},
      {"root scaled", [&] { root.SetLocalScale({2, 1, 2}); }, true},
      {"leaf moved locally", [&] { leaf.SetLocalPosition({1, 0, 1}); }, true},
      {"leaf placed in the world", [&] { leaf.SetPosition({4, 4, 4}); }, true},
      {"middle moved under another root", [&] { middle.SetParent(&other, false); }, true},
      {"the new root turned", [&] { other.SetRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0))); }, true},
      {"an unrelated object moved", [&] { root.SetPosition({9, 9, 9}); }, false},
      {"the middle read, then the root moved", [&] {
         (void)middle.localToWorldMatrix();
         other.SetPosition({1, 1, 1});
       }, true},
  };
  for (const Change& c : changes) {
    (void)leaf.position();  // read, and so remembered, before the change
    const uint64_t stampBefore = leaf.changeStamp();
    c.apply();
    // Composed after the change and from local values alone, so it cannot share a stale matrix
    // with the value under test.
    const glm::vec3 expected(ComposedWorld(leaf) * glm::vec4(0, 0, 0, 1));
    SCOPED_TRACE(c.what);
    ExpectNear(leaf.position(), expected);
    // A second point, away from the origin, shows errors in turn or scale that the position alone
    // would hide.
    ExpectNear(leaf.TransformPoint({0, 0, 1}), glm::vec3(ComposedWorld(leaf) * glm::vec4(0, 0, 1, 1)));
    // The stamp must grow when the change reaches the leaf and stay as it was when an unrelated
    // object moves.
    EXPECT_EQ(leaf.changeStamp() > stampBefore, c.reachesLeaf);
  }
}

TEST(TransformTest, ParentingUnderOwnDescendantIsRefused) {
  Runtime runtime;
  Transform& a = GameObject::Create("A")->transform();
  Transform& b = GameObject::Create("B", &a)->transform();
  // Accepting this would close a loop of parents, and a walk up the chain would never end. The
  // call leaves both links as they were.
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
  // The child's own flag is untouched; it is inactive only through its parent.
  EXPECT_TRUE(child->activeSelf());
}

}  // namespace
