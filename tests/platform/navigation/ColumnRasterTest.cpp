#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "CourseBuilder.h"
#include "platform/navigation/NavTileSet.h"
#include "platform/testing/TestRuntime.h"

namespace {

NavBox Box(glm::vec3 min, glm::vec3 max) { return NavBox{(min + max) * 0.5f, (max - min) * 0.5f}; }

NavBuildSettings Settings(float radius) {
  return *NavBuildSettings::ForAgent("Course", radius, 1.8f, 0.3f, 40.0f);
}

// Unrotated boxes written as columns must leave the very voxels their triangles leave: every tile
// and every byte of its layers. Edges fall inside cells, exactly on cell borders (0.2 m cells:
// whole and fifth metres) and on tile borders.
struct Ground {
  const char* name;
  float agentRadius;
  std::vector<NavBox> boxes;
};

class ColumnRasterTest : public ::testing::TestWithParam<Ground> {};

TEST_P(ColumnRasterTest, ColumnsLeaveTheVoxelsOfTheTriangles) {
  const NavBuildSettings settings = Settings(GetParam().agentRadius);
  const auto columns = NavTileSet::Build("Course", settings, GetParam().boxes, nullptr, NavRasterization::Columns);
  const auto triangles = NavTileSet::Build("Course", settings, GetParam().boxes, nullptr, NavRasterization::Triangles);
  ASSERT_TRUE(columns && triangles);
  EXPECT_EQ(columns->grid, triangles->grid);
  ASSERT_EQ(columns->tiles.size(), triangles->tiles.size());
  ASSERT_GT(triangles->LayerCount(), 0u);
  for (size_t i = 0; i < columns->tiles.size(); ++i) {
    const NavTile& a = columns->tiles[i];
    const NavTile& b = triangles->tiles[i];
    ASSERT_EQ(a.x, b.x);
    ASSERT_EQ(a.z, b.z);
    ASSERT_EQ(a.layers.size(), b.layers.size()) << "tile " << a.x << ", " << a.z;
    for (size_t l = 0; l < a.layers.size(); ++l) EXPECT_EQ(a.layers[l], b.layers[l]) << "tile " << a.x << ", " << a.z << " layer " << l;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, ColumnRasterTest,
    ::testing::Values(
        Ground{"OneFloor", 0.4f, {Box({-5, -1, -4}, {5, 0, 80})}},
        Ground{"EdgesOnCellBorders", 0.6f, {Box({-4, -1, -4}, {4, 0, 19.2f})}},
        Ground{"EdgesOffTheGrid", 0.4f, {Box({-3.37f, -0.61f, -2.05f}, {2.91f, 0.13f, 17.77f})}},
        Ground{"OverlappingAtABend", 0.4f,
               {Box({-5, -1, -4}, {5, 0, 80}), Box({-1, -1, 74}, {11, 0, 120}), Box({-4, -1, 124}, {14, 0, 176})}},
        Ground{"GapsAndAStep", 0.4f,
               {Box({-4.5f, -1, -4}, {4.5f, 0, 26}), Box({-4.5f, -1, 30}, {4.5f, 0.2f, 56}),
                Box({-4.5f, -1, 60}, {4.5f, -0.25f, 94})}},
        Ground{"SideBySideAtTwoHeights", 0.4f, {Box({-6, -1, 0}, {0, 0, 20}), Box({0, -1, 0}, {6, 1.5f, 20})}},
        Ground{"EndToEndAtTwoWidths", 0.4f,
               {Box({-4, -1, -4}, {4, 0, 18}), Box({-7, -1, 18}, {7, 0, 66}), Box({-4, -1, 66}, {4, 0, 80})}},
        Ground{"ThinPlankOverAGap", 0.4f, {Box({-4, -1, 0}, {4, 0, 10}), Box({-1, -0.3f, 10}, {1, 0, 14}),
                                           Box({-4, -1, 14}, {4, 0, 30})}}),
    [](const auto& info) { return std::string(info.param.name); });

// A block standing on a floor is solid: the floor under it is no ground, though its inside is
// taller than an agent (as a shell of triangles that inside read as a room to stand in).
TEST(ColumnRasterTest, TheFloorUnderATallBlockIsNoGround) {
  RegisterNavigationTestTypes();
  TestRuntime test{NOZZLE_TEST_DATA_DIR};
  NavMeshSurface* surface = MakeCourse(20.0f, 20.0f, 1);
  GameObject* block = GameObject::Create("Block", &surface->transform());
  block->transform().SetPosition(glm::vec3(0.0f, 1.25f, 0.0f));
  block->AddComponent<TestFloorBox>()->_size = glm::vec3(6.0f, 2.5f, 6.0f);
  ASSERT_TRUE(surface->BuildNavMesh());
  for (const glm::vec3& inside : {glm::vec3(0.0f), glm::vec3(2.0f, 0.0f, -2.0f)})
    EXPECT_FALSE(test.navigation().SamplePosition(inside, 0.3f)) << inside.x << ", " << inside.z;
  EXPECT_TRUE(test.navigation().SamplePosition(glm::vec3(0.0f, 2.5f, 0.0f), 0.2f)) << "its top is ground";
  EXPECT_TRUE(test.navigation().SamplePosition(glm::vec3(0.0f, 0.0f, 8.0f), 0.2f)) << "and so is the floor beside it";
}

// A turned box has no columns of its own and goes through the triangles.
TEST(ColumnRasterTest, ATurnedBoxIsStillGround) {
  const NavBuildSettings settings = Settings(0.4f);
  NavBox turned = Box({-4, -1, -4}, {4, 0, 30});
  turned.rotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  const auto columns = NavTileSet::Build("Course", settings, {turned}, nullptr);
  const auto triangles = NavTileSet::Build("Course", settings, {turned}, nullptr, NavRasterization::Triangles);
  ASSERT_TRUE(columns && triangles);
  ASSERT_GT(columns->LayerCount(), 0u);
  ASSERT_EQ(columns->tiles.size(), triangles->tiles.size());
  for (size_t i = 0; i < columns->tiles.size(); ++i) EXPECT_EQ(columns->tiles[i].layers, triangles->tiles[i].layers);
}

}  // namespace
