#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/navigation/NavTileMesh.h"

namespace {

NavBox Box(glm::vec3 min, glm::vec3 max) { return NavBox{(min + max) * 0.5f, (max - min) * 0.5f}; }

// Each mesh tile's polygons by its place, whatever slot of the mesh it sits in.
using TilePolygons = std::map<std::tuple<int, int, int>, std::vector<std::vector<float>>>;
TilePolygons ByPlace(NavTileMesh& mesh) {
  TilePolygons out;
  const dtNavMesh& nav = mesh.mesh();
  for (int t = 0; t < nav.getMaxTiles(); ++t) {
    const dtMeshTile* tile = nav.getTile(t);
    if (!tile || !tile->header) continue;
    auto& polygons = out[{tile->header->x, tile->header->y, tile->header->layer}];
    for (int p = 0; p < tile->header->polyCount; ++p) {
      std::vector<float>& corners = polygons.emplace_back();
      for (int v = 0; v < tile->polys[p].vertCount; ++v)
        corners.insert(corners.end(), &tile->verts[tile->polys[p].verts[v] * 3], &tile->verts[tile->polys[p].verts[v] * 3] + 3);
    }
  }
  return out;
}

// The mesh tiles are built side by side when a mesh is made; the tile cache builds them one by one
// when carving changes them. Both ways must give the same polygons: a carve that covers the whole
// course and is taken away again leaves every tile rebuilt by the cache.
struct Course {
  const char* name;
  std::vector<NavBox> boxes;
};

class MeshTileBuildTest : public ::testing::TestWithParam<Course> {};

TEST_P(MeshTileBuildTest, TilesBuiltSideBySideMatchTheCachesOwn) {
  const auto settings = NavBuildSettings::ForAgent("Course", 0.4f, 1.8f, 0.3f, 40.0f);
  ASSERT_TRUE(settings);
  auto tiles = NavTileSet::Build("Course", *settings, GetParam().boxes, nullptr);
  ASSERT_TRUE(tiles);
  const std::unique_ptr<NavTileMesh> mesh = NavTileMesh::Create("Course", std::move(*tiles));
  ASSERT_NE(mesh, nullptr);
  const TilePolygons sideBySide = ByPlace(*mesh);
  ASSERT_GT(mesh->Polygons().size(), 10u);
  const size_t polygons = mesh->Polygons().size();
  mesh->Carve(1, NavCarve{NavCarve::Kind::Box, glm::vec3(0, 0, 100), glm::vec3(100, 1, 110)});
  mesh->Flush();
  EXPECT_NE(ByPlace(*mesh), sideBySide) << "the carve cut the mesh";
  mesh->Uncarve(1);
  mesh->Flush();
  EXPECT_EQ(ByPlace(*mesh), sideBySide);
  EXPECT_EQ(mesh->Polygons().size(), polygons);
}

INSTANTIATE_TEST_SUITE_P(
    Courses, MeshTileBuildTest,
    ::testing::Values(Course{"Straight", {Box({-5, -1, -4}, {5, 0, 80})}},
                      Course{"BendsGapsAndAStep",
                             {Box({-5, -1, -4}, {5, 0, 36}), Box({-5, -1, 40}, {5, 0.2f, 80}),
                              Box({-1, -1, 74}, {11, 0, 120}), Box({-4, -1, 124}, {14, 0, 176})}},
                      Course{"TwoLevels", {Box({-10, -1, -10}, {10, 0, 40}), Box({-3, 0, 0}, {3, 3, 12})}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
