/*
 * Builds the navigation tiles of each shipped layout twice from the same boxes and settings, once
 * as columns and once as triangles, and requires equal layers tile by tile. Errors logged along
 * the way also fail the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_flow/GameTypes.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavTileSet.h"
#include "platform/testing/TestRuntime.h"
#include "ShippedLayouts.h"

namespace {

// Every shipped course is built the fast way, as columns; its voxels must be the ones its
// triangles give, byte for byte, or the figures would walk a different mesh.
TEST(LayoutGroundTest, EveryLayoutsGroundVoxelisesAsItsTriangles) {
  RegisterGameTypes();
  TestRuntime test{NOZZLE_ASSETS_DIR};
  ForEachShippedLayout(test, [](GameObject& layout) {
    const NavMeshSurface* surface = layout.GetComponentInChildren<NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    const std::vector<NavBox> ground = NavGeometry(const_cast<GameObject&>(surface->gameObject()));
    // The settings come from the layout's own surface, so the comparison uses the radius, height,
    // climb and slope that the stage specifies.
    const auto settings = NavBuildSettings::ForAgent(surface->name(), surface->agentRadius(), surface->agentHeight(),
                                                     surface->agentClimb(), surface->agentMaxSlope());
    ASSERT_TRUE(settings);
    const auto columns = NavTileSet::Build("Course", *settings, ground, nullptr, NavRasterization::Columns);
    const auto triangles = NavTileSet::Build("Course", *settings, ground, nullptr, NavRasterization::Triangles);
    ASSERT_TRUE(columns && triangles);
    // Two empty results would be equal, so the triangle build must have produced something.
    ASSERT_GT(triangles->LayerCount(), 0u);
    // Equal counts are needed before the loop, which uses one index for both lists.
    ASSERT_EQ(columns->tiles.size(), triangles->tiles.size());
    for (size_t i = 0; i < columns->tiles.size(); ++i)
      EXPECT_EQ(columns->tiles[i].layers, triangles->tiles[i].layers) << "tile " << columns->tiles[i].x << ", " << columns->tiles[i].z;
  });
  for (const std::string& e : test.errors()) ADD_FAILURE() << e;
}

}  // namespace
