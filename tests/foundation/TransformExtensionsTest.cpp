/*
 * Checks that the per-axis helpers replace one local component and that the distance helper
 * compares world positions, even for a parented object.
 */
#include <gtest/gtest.h>

#include "foundation/TransformExtensions.h"
#include "platform/core/Objects.h"

namespace {

using namespace Quillbase::Extensions;

TEST(TransformExtensionsTest, ModifiesOneLocalComponentAndMeasuresWorldDistance) {
  Runtime runtime;
  Transform& parent = GameObject::Create("P")->transform();
  parent.SetPosition({10, 0, 0});
  Transform& node = GameObject::Create("N", &parent)->transform();
  node.SetLocalPosition({1, 2, 3});
  ModifyLocalPositionX(node, 5);
  ModifyLocalPositionY(node, -1);
  EXPECT_EQ(node.localPosition(), glm::vec3(5, -1, 3));

  Transform& other = GameObject::Create("O")->transform();
  // Only y differs from the node's world position, by 4; its local position would give about 10.8.
  other.SetPosition({15, 3, 3});
  EXPECT_FLOAT_EQ(Distance(node, other), 4.0f);  // node is at (15, -1, 3) in the world
}

}  // namespace
