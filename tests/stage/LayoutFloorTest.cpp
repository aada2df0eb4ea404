/*
 * Looks through every shipped layout for ground surfaces that would flicker against each other.
 * For each layout it turns the drawn ground boxes into flat rectangles with a height and a
 * material, then compares each pair once. Errors logged while the layouts load also fail the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "game_flow/GameTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/testing/TestRuntime.h"
#include "ShippedLayouts.h"

namespace {

// The drawn top face of a ground box, in world space.
struct DrawnTop {
  std::string name;
  // Compared by address: two faces count as alike only if they share the same material object.
  const Material* material = nullptr;
  float y = 0.0f;
  float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
};

// The mesh may sit on the ground object or on a direct child of it, so the parent's layer counts
// too; deeper descendants do not.
bool OnGround(const GameObject& object, int ground) {
  const GameObject* parent = object.parent();
  return object.layer() == ground || (parent && parent->layer() == ground);
}

std::vector<DrawnTop> DrawnGroundTops(GameObject& layout) {
  const int ground = LayerMask::NameToLayer("Ground");
  std::vector<DrawnTop> tops;
  for (MeshRenderer* renderer : layout.GetComponentsInChildren<MeshRenderer>(true)) {
    if (renderer->meshType() != PrimitiveType::Box || !OnGround(renderer->gameObject(), ground)) continue;
    const glm::mat4 world = renderer->transform().localToWorldMatrix();
    const GameObject& owner = renderer->gameObject();
    const std::string name = owner.layer() == ground ? owner.name() : owner.parent()->name() + "/" + owner.name();
    // The box mesh is one unit in size, so local y 0.5 is its top. The height is taken at the
    // middle of that face.
    DrawnTop top{name, renderer->sharedMaterial().get(), (world * glm::vec4(0, 0.5f, 0, 1)).y};
    top.minX = top.minZ = INFINITY;
    top.maxX = top.maxZ = -INFINITY;
    // All four corners are needed because a box may be turned. The result is the rectangle around
    // them: a 2 by 2 top turned by 45 degrees counts as about 2.83 wide.
    for (const float x : {-0.5f, 0.5f}) {
      for (const float z : {-0.5f, 0.5f}) {
        const glm::vec4 corner = world * glm::vec4(x, 0.5f, z, 1);
        top.minX = std::min(top.minX, corner.x), top.maxX = std::max(top.maxX, corner.x);
        top.minZ = std::min(top.minZ, corner.z), top.maxZ = std::max(top.maxZ, corner.z);
      }
    }
    tops.push_back(top);
  }
  return tops;
}

// Strict comparisons, so floors that only share an edge do not overlap: for 0 to 4 and 4 to 8, 4 >
// 4 is false.
bool Overlap(const DrawnTop& a, const DrawnTop& b) {
  return std::min(a.maxX, b.maxX) > std::max(a.minX, b.minX) && std::min(a.maxZ, b.maxZ) > std::max(a.minZ, b.minZ);
}

// Two ground faces of different looks in one plane flicker in dots where they overlap: the depth
// test cannot tell which is in front. Bends overlap their floors, so one of them is drawn higher.
TEST(LayoutFloorTest, NoTwoDifferentGroundFacesOverlapInOnePlane) {
  RegisterGameTypes();
  TestRuntime test{NOZZLE_ASSETS_DIR};
  ForEachShippedLayout(test, [](GameObject& layout) {
    const std::vector<DrawnTop> tops = DrawnGroundTops(layout);
    // Guards against an empty search, which would find no overlaps and pass.
    EXPECT_GE(tops.size(), 2u);
    for (size_t i = 0; i < tops.size(); ++i) {
      for (size_t j = i + 1; j < tops.size(); ++j) {
        const DrawnTop& a = tops[i];
        const DrawnTop& b = tops[j];
        // Heights 0.004 apart still count as one plane, 0.006 apart do not. Faces of the same
        // material may coincide, since it makes no difference which one is seen.
        if (a.material != b.material && std::abs(a.y - b.y) < 0.005f && Overlap(a, b))
          ADD_FAILURE() << a.name << " and " << b.name << " overlap at height " << a.y;
      }
    }
  });
  for (const std::string& e : test.errors()) ADD_FAILURE() << e;
}

}  // namespace
