/*
 * Builds the primitive meshes and a jointed human figure and checks their geometry: normals,
 * distances from the origin and where chosen points land in world space. The mesh tests treat
 * three consecutive vertices as one triangle, with no index list. The figure tests build a
 * hierarchy under a root object, look joints up by path and push mesh points through their
 * transforms. They need a live TestRuntime before an object is created.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>
#include <tuple>

#include "platform/assets/AssetFolder.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Objects.h"
#include "platform/render/HumanFigure.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/testing/TestRuntime.h"

namespace {

// Averages the three corners, which sit next to each other in the vertex list: triangle 2 uses
// positions 6, 7 and 8. The index is not checked, so callers stay below triangleCount().
glm::vec3 Centroid(const Mesh& mesh, size_t triangle) {
  return (mesh.positions[triangle * 3] + mesh.positions[triangle * 3 + 1] + mesh.positions[triangle * 3 + 2]) / 3.0f;
}

TEST(PrimitiveMeshTest, BoxHasSixAxisFacesOfTwoTrianglesEach) {
  const auto box = Primitives::Get(PrimitiveType::Box);
  ASSERT_EQ(box->triangleCount(), 12u);
  // Keyed by the rounded normal, so tiny float differences cannot split one face into two entries.
  // Twelve triangles give 36 vertices, which is 6 for each of the 6 directions.
  std::map<std::tuple<int, int, int>, int> verticesPerNormal;
  for (size_t i = 0; i < box->vertexCount(); ++i) {
    const glm::vec3 n = box->normals[i];
    EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    ++verticesPerNormal[{static_cast<int>(std::lround(n.x)), static_cast<int>(std::lround(n.y)),
                         static_cast<int>(std::lround(n.z))}];
    // The dot product with a unit normal is the distance of the vertex along it. A corner at (0.5,
    // -0.5, 0.5) with normal (1, 0, 0) gives 0.5, half the side of the box.
    EXPECT_NEAR(glm::dot(box->positions[i], n), 0.5f, 1e-5f) << "vertex " << i << " lies on its face's plane";
  }
  EXPECT_EQ(verticesPerNormal.size(), 6u);
  for (const auto& [normal, count] : verticesPerNormal) EXPECT_EQ(count, 6);
}

// Flat shading: one normal per face, of unit length, pointing away from the inside.
TEST(PrimitiveMeshTest, EveryFaceHasItsOwnOutwardNormal) {
  struct Case {
    PrimitiveType type;
    // The box limit rounds up half the diagonal of a unit cube, sqrt(0.75) = 0.866. The cylinder
    // limit fits a radius of 0.5 at a height of 1, sqrt(1.25) = 1.118.
    float maxExtent;  // no vertex further from the origin
  };
  for (const Case& c : {Case{PrimitiveType::Box, 0.87f}, Case{PrimitiveType::Sphere, 0.5f}, Case{PrimitiveType::Capsule, 1.0f},
                        Case{PrimitiveType::Cylinder, 1.12f}, Case{PrimitiveType::Bag, 0.5f}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const auto mesh = Primitives::Get(c.type);
    // Without this an empty mesh would pass, because the loops below would have nothing to check.
    ASSERT_GT(mesh->triangleCount(), 0u);
    ASSERT_EQ(mesh->normals.size(), mesh->vertexCount());
    for (size_t t = 0; t < mesh->triangleCount(); ++t) {
      const glm::vec3 n = mesh->normals[t * 3];
      // Exact comparison is intended: normals averaged across neighbouring faces would differ
      // between the corners of a triangle.
      EXPECT_EQ(n, mesh->normals[t * 3 + 1]);
      EXPECT_EQ(n, mesh->normals[t * 3 + 2]);
      EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
      // The centroid doubles as the outward direction, which works because these shapes surround
      // the origin.
      EXPECT_GT(glm::dot(n, Centroid(*mesh, t)), 0.0f) << "triangle " << t << " faces inward";
    }
    for (const glm::vec3& p : mesh->positions) EXPECT_LE(glm::length(p), c.maxExtent + 1e-4f);
  }
}

// Requires |x| and |z| of 5 at each vertex, so vertices may sit only at the corners. A plane
// subdivided into a grid would fail here.
TEST(PrimitiveMeshTest, PlaneIsTenByTenFacingUp) {
  const auto plane = Primitives::Get(PrimitiveType::Plane);
  for (size_t i = 0; i < plane->vertexCount(); ++i) {
    EXPECT_EQ(plane->normals[i], glm::vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(std::abs(plane->positions[i].x), 5.0f);
    EXPECT_FLOAT_EQ(std::abs(plane->positions[i].z), 5.0f);
  }
}

TEST(PrimitiveMeshTest, HoseIsATubeAlongZFacingOutward) {
  const auto hose = Primitives::Get(PrimitiveType::Hose);
  for (size_t t = 0; t < hose->triangleCount(); ++t) {
    const glm::vec3 c = Centroid(*hose, t);
    EXPECT_GE(c.z, 0.0f);
    EXPECT_LE(c.z, 1.0f);
    // Dropping z leaves the direction from the tube's axis to the triangle. An end cap, with its
    // normal along Z, would give 0 and fail, so the hose has to stay open.
    EXPECT_GT(glm::dot(hose->normals[t * 3], glm::vec3(c.x, c.y, 0.0f)), 0.0f);
  }
}

// Pins the order of the blend shapes as well as their names, since an index is what a name
// resolves to. An unknown name gives -1.
TEST(PrimitiveMeshTest, BagAndHoseCarryTheirNamedShapes) {
  const auto bag = Primitives::Get(PrimitiveType::Bag);
  ASSERT_EQ(bag->blendShapeCount(), 7);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(bag->blendShapes[static_cast<size_t>(i)].name, "Wobble" + std::to_string(i));
  EXPECT_EQ(bag->GetBlendShapeIndex("Sag"), 5);
  EXPECT_EQ(bag->GetBlendShapeIndex("Fill"), 6);
  const auto hose = Primitives::Get(PrimitiveType::Hose);
  ASSERT_EQ(hose->blendShapeCount(), 2);
  EXPECT_EQ(hose->GetBlendShapeIndex("BulgeA"), 0);
  EXPECT_EQ(hose->GetBlendShapeIndex("BulgeB"), 1);
  EXPECT_EQ(hose->GetBlendShapeIndex("Wobble0"), -1);
  for (const auto& mesh : {bag, hose}) {
    // A shape holds one delta per vertex, so changing a mesh's tessellation means regenerating its
    // deltas too.
    for (const BlendShape& shape : mesh->blendShapes) EXPECT_EQ(shape.deltas.size(), mesh->vertexCount()) << shape.name;
  }
}

class HumanFigureTest : public ::testing::Test {
 protected:
  // A member, so it is alive before the test body creates objects and is destroyed after the body
  // ends. Each test gets a new one.
  TestRuntime test{NOZZLE_ASSETS_DIR};
};

TEST_F(HumanFigureTest, JointsAreNamedChildrenWithTheirPivotsAtTheJoints) {
  GameObject* root = GameObject::Create("Runner");
  GameObject* hips = HumanFigure::Build(root->transform(), {0.2f, 0.5f, 0.9f, 1.0f});
  ASSERT_EQ(hips, &root->transform().Find("Hips")->gameObject());
  for (const char* path : {"Hips/Spine", "Hips/Spine/Head", "Hips/Spine/ArmL", "Hips/Spine/ArmR", "Hips/LegL", "Hips/LegR"}) {
    EXPECT_NE(root->transform().Find(path), nullptr) << path;
  }
  Transform& legL = *root->transform().Find("Hips/LegL");
  // The mesh is a child of the joint, so turning the joint carries it along. Its local point (0,
  // -1, 0) serves as the sole of the foot.
  Transform& footMesh = *legL.Find("LegLMesh");
  EXPECT_LT(root->transform().Find("Hips/Spine/ArmL")->position().x, 0.0f) << "left is -X when facing +Z";
  EXPECT_GT(root->transform().Find("Hips/Spine/ArmR")->position().x, 0.0f);
  EXPECT_NEAR(footMesh.TransformPoint({0, -1, 0}).y, 0.0f, 0.05f) << "the feet stand on the root";
  EXPECT_GT(root->transform().Find("Hips/Spine/Head/HeadMesh")->TransformPoint({0, 0.5f, 0}).y, 1.7f);

  const glm::vec3 hip = legL.position();
  const glm::vec3 footBefore = footMesh.TransformPoint({0, -1, 0});
  // Turning by 30 degrees about X takes a leg of length L from (0, -L, 0) to (0, -0.87 L, -0.5 L):
  // the foot goes back and up. The distance to the hip is unchanged only if the pivot is exactly
  // there.
  legL.SetLocalEulerAngles({30, 0, 0});
  const glm::vec3 footAfter = footMesh.TransformPoint({0, -1, 0});
  EXPECT_EQ(legL.position(), hip) << "the pivot stays at the hip";
  EXPECT_LT(footAfter.z, footBefore.z - 0.3f) << "a positive swing moves the foot backward";
  EXPECT_GT(footAfter.y, footBefore.y);
  EXPECT_NEAR(glm::distance(footAfter, hip), glm::distance(footBefore, hip), 1e-4f);
}

TEST_F(HumanFigureTest, BodyPartsShareOneMaterialOfTheBodyColour) {
  GameObject* root = GameObject::Create("Runner");
  HumanFigure::Build(root->transform(), {0.9f, 0.3f, 0.3f, 1.0f});
  const std::vector<MeshRenderer*> parts = root->GetComponentsInChildren<MeshRenderer>();
  // Stops here if too few parts were built, before front() is used.
  ASSERT_GE(parts.size(), 8u);
  const std::shared_ptr<Material> body = parts.front()->sharedMaterial();
  EXPECT_EQ(parts.front()->name(), "HipsMesh");
  EXPECT_EQ(body->color(), glm::vec4(0.9f, 0.3f, 0.3f, 1.0f));
  int sharing = 0;
  // Compares pointers, not colours: a second material of the same colour would not count as
  // shared.
  for (MeshRenderer* part : parts) sharing += part->sharedMaterial() == body ? 1 : 0;
  EXPECT_EQ(sharing, static_cast<int>(parts.size()) - 1) << "all but the visor";
}

// The component builds its joints as children of its own object. A copy already carries those
// children, so building again there would leave two Hips instead of one.
TEST(HumanFigureComponentTest, BuildsOnceAlsoInCopies) {
  AssetFolder assets;
  assets.Write("Prefabs/Enemy.json",
               R"({"name": "Enemy", "components": [{"type": "HumanFigure", "_bodyColor": [1, 0, 0, 1], "_girth": 1.5}]})");
  TestRuntime local(assets.root());
  GameObject* enemy = local.Instantiate("Prefabs/Enemy");
  ASSERT_NE(enemy, nullptr);
  ASSERT_EQ(enemy->childCount(), 1u);
  EXPECT_EQ(enemy->child(0)->name(), "Hips");
  // The girth widens the shoulder offset: 0.27 * 1.5 = 0.405.
  EXPECT_NEAR(enemy->transform().Find("Hips/Spine/ArmR")->localPosition().x, 0.27f * 1.5f, 1e-5f);
  GameObject* copy = Instantiate(*enemy);
  EXPECT_EQ(copy->childCount(), 1u);
  EXPECT_NE(copy->transform().Find("Hips/Spine/Head/HeadMesh"), nullptr);
  EXPECT_TRUE(local.errors().empty());
}

}  // namespace
