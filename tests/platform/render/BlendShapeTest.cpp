/*
 * Tests blend shapes on a skinned mesh renderer, from setting weights to the mesh that is finally
 * drawn. Weights are percentages kept within 0 to 100, and the drawn mesh is the shared one plus
 * each shape's deltas scaled by its weight. A renderer starts with a bag mesh of seven shapes, and
 * some tests switch it to the hose with two. The last test sets weights through prefab data
 * instead of calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/assets/AssetFolder.h"
#include "platform/core/Objects.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/testing/TestRuntime.h"

namespace {

// Indices into the bag's shapes; ShapesAreFoundByName ties both to their names.
constexpr int kWobble0 = 0;
constexpr int kFill = 6;

class BlendShapeTest : public ::testing::Test {
 protected:
  // Declared before bag because members are initialised in order, and the runtime should exist
  // before the object is created.
  TestRuntime test{NOZZLE_ASSETS_DIR};
  SkinnedMeshRenderer* bag = GameObject::Create("Bag")->AddComponent<SkinnedMeshRenderer>();
};

// Distance between the lowest and highest vertex. The mesh needs at least one vertex, since for an
// empty one both iterators are the end and may not be read.
float Height(const Mesh& mesh) {
  const auto [low, high] = std::minmax_element(mesh.positions.begin(), mesh.positions.end(),
                                               [](const glm::vec3& a, const glm::vec3& b) { return a.y < b.y; });
  return high->y - low->y;
}

TEST_F(BlendShapeTest, WeightsAreClampedToNothingAndFull) {
  struct Case {
    float set;
    float read;
  };
  for (const Case& c : {Case{-10, 0}, Case{0, 0}, Case{42.5f, 42.5f}, Case{100, 100}, Case{250, 100}}) {
    bag->SetBlendShapeWeight(kFill, c.set);
    EXPECT_FLOAT_EQ(bag->GetBlendShapeWeight(kFill), c.read) << "set " << c.set;
  }
  // Another shape still reads 0, so the writes above reached only the one they named.
  EXPECT_FLOAT_EQ(bag->GetBlendShapeWeight(kWobble0), 0.0f);
  EXPECT_TRUE(test.errors().empty());
}

TEST_F(BlendShapeTest, AShapeOutsideTheMeshIsReportedAndChangesNothing) {
  // The bag's shapes are 0 to 6, so 7 is the first index past the end. Two refused writes and one
  // refused read give the three errors below.
  bag->SetBlendShapeWeight(7, 50);
  bag->SetBlendShapeWeight(-1, 50);
  EXPECT_FLOAT_EQ(bag->GetBlendShapeWeight(99), 0.0f);
  ASSERT_EQ(test.errors().size(), 3u);
  EXPECT_NE(test.errors()[0].find("blend shape 7 does not exist; its mesh has 7"), std::string::npos) << test.errors()[0];
  for (int i = 0; i < bag->blendShapeCount(); ++i) EXPECT_FLOAT_EQ(bag->GetBlendShapeWeight(i), 0.0f);
}

TEST_F(BlendShapeTest, ShapesAreFoundByName) {
  EXPECT_EQ(bag->blendShapeCount(), 7);
  EXPECT_EQ(bag->GetBlendShapeIndex("Fill"), kFill);
  EXPECT_EQ(bag->GetBlendShapeName(kWobble0), "Wobble0");
  EXPECT_EQ(bag->GetBlendShapeIndex("Nope"), -1);
  // Shape count and names come from the current mesh, so they change with it.
  bag->SetMesh(PrimitiveType::Hose);
  EXPECT_EQ(bag->blendShapeCount(), 2);
  EXPECT_EQ(bag->GetBlendShapeName(1), "BulgeB");
}

TEST_F(BlendShapeTest, TheDrawnMeshAddsEachShapeByItsWeight) {
  const std::shared_ptr<const Mesh> rest = bag->sharedMesh();
  // The comparison is by pointer: without any weight no separate mesh may be built.
  EXPECT_EQ(bag->drawnMesh(), rest) << "all weights at 0 draw the shared mesh";
  bag->SetBlendShapeWeight(kFill, 50);
  bag->SetBlendShapeWeight(kWobble0, 100);
  const std::shared_ptr<const Mesh> morphed = bag->drawnMesh();
  ASSERT_NE(morphed, rest);
  ASSERT_EQ(morphed->vertexCount(), rest->vertexCount());
  const auto& fill = rest->blendShapes[kFill].deltas;
  const auto& wobble = rest->blendShapes[kWobble0].deltas;
  for (size_t v = 0; v < rest->vertexCount(); ++v) {
    // A weight of 50 adds half of a shape's delta and 100 adds all of it, and shapes simply sum.
    const glm::vec3 expected = rest->positions[v] + 0.5f * fill[v] + wobble[v];
    ASSERT_LT(glm::distance(morphed->positions[v], expected), 1e-5f) << "vertex " << v;
  }
  for (size_t t = 0; t < morphed->triangleCount(); ++t) {
    // Triangles are not indexed: corners t*3 to t*3+2 belong to triangle t alone, so its normal
    // can be compared with the cross product of two edges. A dot product above 0.999 allows under
    // 3 degrees of difference.
    const glm::vec3* p = &morphed->positions[t * 3];
    const glm::vec3 face = glm::cross(p[1] - p[0], p[2] - p[0]);
    // A collapsed triangle has no direction, and normalising its near-zero cross product would
    // give a meaningless result.
    if (glm::length(face) < 1e-9f) continue;
    EXPECT_GT(glm::dot(morphed->normals[t * 3], glm::normalize(face)), 0.999f) << "normals follow the morph";
  }
  // The revision identifies the morphed result, so an equal one after setting the same weight
  // shows that it was not rebuilt.
  const uint64_t revision = morphed->revision();
  bag->SetBlendShapeWeight(kFill, 50);
  EXPECT_EQ(bag->drawnMesh()->revision(), revision) << "an unchanged weight does not morph again";
  bag->SetBlendShapeWeight(kFill, 0);
  bag->SetBlendShapeWeight(kWobble0, 0);
  // With the weights back at 0 the renderer returns to the shared mesh itself, not to a morphed
  // copy that happens to look the same.
  EXPECT_EQ(bag->drawnMesh(), rest);
}

TEST_F(BlendShapeTest, FillRoundsTheBagOut) {
  const float empty = Height(*bag->BakeMesh());
  bag->SetBlendShapeWeight(kFill, 100);
  const float full = Height(*bag->BakeMesh());
  EXPECT_NEAR(empty, 0.55f, 0.01f);
  EXPECT_NEAR(full, 1.0f, 0.01f);
}

TEST_F(BlendShapeTest, EachHoseBulgeSwellsItsOwnHalf) {
  bag->SetMesh(PrimitiveType::Hose);
  const std::shared_ptr<const Mesh> rest = bag->sharedMesh();
  for (int shape : {0, 1}) {
    bag->SetBlendShapeWeight(shape, 100);
    // The other shape is reset so that the second pass does not still carry the first bulge.
    bag->SetBlendShapeWeight(1 - shape, 0);
    const std::shared_ptr<const Mesh> morphed = bag->BakeMesh();
    float widestInside = 0.0f, widestOutside = 0.0f;
    for (size_t v = 0; v < rest->vertexCount(); ++v) {
      // The hose runs along z, so converting to vec2 leaves x and y, whose length is the distance
      // from its axis.
      const float radius = glm::length(glm::vec2(morphed->positions[v]));
      // Shape 0 owns z below 0.5 and shape 1 the rest. For shape 1 the comparison flips, so a
      // vertex at z 0.8 is inside. Rest positions are used so that the morph cannot move a vertex
      // into the other half.
      const bool inside = (rest->positions[v].z < 0.5f) == (shape == 0);
      (inside ? widestInside : widestOutside) = std::max(inside ? widestInside : widestOutside, radius);
    }
    EXPECT_GT(widestInside, 0.15f) << "shape " << shape;
    EXPECT_NEAR(widestOutside, 0.1f, 1e-4f) << "shape " << shape;
  }
}

TEST(BlendShapePrefabTest, WeightsComeFromDataAndExtraOnesAreReported) {
  AssetFolder assets;
  assets.Write("Prefabs/Bag.json",
               R"({"name": "Bag", "components": [{"type": "SkinnedMeshRenderer", "_mesh": "Bag",
                   "_blendShapeWeights": [0, 0, 0, 0, 0, 0, 170]}]})");
  assets.Write("Prefabs/Hose.json",
               R"({"name": "Hose", "components": [{"type": "SkinnedMeshRenderer", "_mesh": "Hose",
                   "_blendShapeWeights": [20, 30, 40]}]})");
  TestRuntime test(assets.root());
  GameObject* bag = test.Instantiate("Prefabs/Bag");
  ASSERT_NE(bag, nullptr);
  // The seventh weight is Fill, and its 170 is clamped to 100 without an error, just as a call
  // would do.
  EXPECT_FLOAT_EQ(bag->GetComponent<SkinnedMeshRenderer>()->GetBlendShapeWeight(kFill), 100.0f);
  EXPECT_TRUE(test.errors().empty());
  GameObject* hose = test.Instantiate("Prefabs/Hose");
  ASSERT_NE(hose, nullptr);
  auto* renderer = hose->GetComponent<SkinnedMeshRenderer>();
  // The hose has two shapes, so the third weight is reported while the first two still apply.
  EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(1), 30.0f);
  ASSERT_EQ(test.errors().size(), 1u);
  EXPECT_NE(test.errors()[0].find("3 weights given but its mesh has 2 blend shapes"), std::string::npos) << test.errors()[0];
}

}  // namespace
