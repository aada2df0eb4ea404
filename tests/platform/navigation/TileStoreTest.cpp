/*
 * Checks that navigation tiles taken from a store equal tiles built fresh, and that a tile is
 * taken only if everything it was built from is equal. The tests of the store call
 * NavTileSet::Build directly, with a store that it reads and fills or with null to build
 * everything anew, and compare the sets. Since a build fills the store, the order of the calls
 * decides which tiles can be served. The last test goes through a whole runtime instead, where one
 * surface follows another in the same navigation system.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "CourseBuilder.h"
#include "platform/core/Objects.h"
#include "platform/navigation/NavTileStore.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/testing/TestRuntime.h"

namespace {

// Turns two corners into a centre and half extents: (-10, -1, -15) to (10, 0, -5) becomes centre
// (0, -0.5, -10) with halves (10, 0.5, 5).
NavBox Box(glm::vec3 min, glm::vec3 max) { return NavBox{(min + max) * 0.5f, (max - min) * 0.5f}; }

// Three boards end to end along z, the middle one from z -5 to 5.
std::vector<NavBox> ThreeBoards() {
  return {Box({-10, -1, -15}, {10, 0, -5}), Box({-10, -1, -5}, {10, 0, 5}), Box({-10, -1, 5}, {10, 0, 15})};
}

// The result is dereferenced unchecked, so pass only a radius that ForAgent accepts.
NavBuildSettings Settings(float radius = 0.4f) { return *NavBuildSettings::ForAgent("Course", radius, 1.8f, 0.3f, 40.0f); }

// Compares tiles index by index, so their order counts too. The size check returns from this
// helper before an index could run past the shorter set.
void ExpectSameTiles(const NavTileSet& got, const NavTileSet& fresh) {
  EXPECT_EQ(got.grid, fresh.grid);
  ASSERT_EQ(got.tiles.size(), fresh.tiles.size());
  for (size_t i = 0; i < got.tiles.size(); ++i) {
    EXPECT_EQ(got.tiles[i].x, fresh.tiles[i].x);
    EXPECT_EQ(got.tiles[i].z, fresh.tiles[i].z);
    EXPECT_EQ(got.tiles[i].inputs, fresh.tiles[i].inputs);
    EXPECT_EQ(got.tiles[i].layers, fresh.tiles[i].layers) << "tile " << got.tiles[i].x << ", " << got.tiles[i].z;
  }
}

TEST(TileStoreTest, GroundBuiltAgainFromTheStoreIsWhatAFreshBuildGives) {
  NavTileStore store;
  const auto first = NavTileSet::Build("Course", Settings(), ThreeBoards(), &store);
  ASSERT_TRUE(first);
  // Without any layers the comparison below would hold for two empty builds.
  ASSERT_GT(first->LayerCount(), 0u);
  EXPECT_EQ(store.tileCount(), first->tiles.size());
  const auto again = NavTileSet::Build("Course", Settings(), ThreeBoards(), &store);
  const auto fresh = NavTileSet::Build("Course", Settings(), ThreeBoards(), nullptr);
  ASSERT_TRUE(again && fresh);
  ExpectSameTiles(*again, *fresh);
  EXPECT_EQ(store.tileCount(), first->tiles.size()) << "nothing new was built";
}

TEST(TileStoreTest, OverItsBudgetTheStoreLetsTheOldestTilesGoAndBuildsStayRight) {
  // No tile fits in a budget of 1 byte, so the second build finds nothing kept and makes each tile
  // again.
  NavTileStore store(1);
  const auto first = NavTileSet::Build("Course", Settings(), ThreeBoards(), &store);
  ASSERT_TRUE(first);
  EXPECT_LE(store.bytes(), 1u);
  EXPECT_EQ(store.tileCount(), 0u);
  const auto again = NavTileSet::Build("Course", Settings(), ThreeBoards(), &store);
  ASSERT_TRUE(again);
  ExpectSameTiles(*again, *first);
}

// The store is filled with marked layers for the tiles of the three boards; a tile is served (it
// comes out marked) exactly when its settings, grid, place and boxes all equal the kept ones, and
// every other tile is built fresh.
struct Change {
  const char* name;
  std::function<void(std::vector<NavBox>& boxes, NavBuildSettings& settings)> apply;
  // Whether at least one tile comes out of the store and at least one is built; both hold when a
  // change touches part of the course.
  bool someServed, someBuilt;
};

class TileStoreChangeTest : public ::testing::TestWithParam<Change> {};

TEST_P(TileStoreChangeTest, OnlyTilesWithEqualInputsAreServed) {
  const std::vector<unsigned char> mark{0xAB, 0xCD};
  const auto original = NavTileSet::Build("Course", Settings(), ThreeBoards(), nullptr);
  ASSERT_TRUE(original);
  NavTileStore store;
  // Each tile is copied, because the originals are searched again below. Only the layers are
  // swapped for the mark; place and inputs stay as built.
  for (NavTile tile : original->tiles) {
    tile.layers = {mark};
    store.Keep(original->settings, original->grid, NavRasterization::Columns, tile);
  }
  std::vector<NavBox> boxes = ThreeBoards();
  NavBuildSettings settings = Settings();
  GetParam().apply(boxes, settings);
  const auto fresh = NavTileSet::Build("Course", settings, boxes, nullptr);
  const auto got = NavTileSet::Build("Course", settings, boxes, &store);
  ASSERT_TRUE(fresh && got);
  ASSERT_EQ(got->tiles.size(), fresh->tiles.size());
  bool served = false, built = false;
  for (size_t i = 0; i < got->tiles.size(); ++i) {
    const NavTile& tile = got->tiles[i];
    const bool marked = tile.layers == std::vector<std::vector<unsigned char>>{mark};
    // Looked up by place and inputs rather than by index, since a changed course may have other
    // tiles in another order.
    const auto kept = std::find_if(original->tiles.begin(), original->tiles.end(), [&](const NavTile& t) {
      return t.x == tile.x && t.z == tile.z && t.inputs == tile.inputs;
    });
    // Settings and grid belong to the whole set, so a difference in either rules out all its
    // tiles; place and inputs are judged for each tile.
    const bool equalInputs = settings == original->settings && got->grid == original->grid && kept != original->tiles.end();
    // This fails both ways: when a changed tile is served and when an equal one is built again.
    EXPECT_EQ(marked, equalInputs) << "tile " << tile.x << ", " << tile.z;
    if (!marked) {
      EXPECT_EQ(tile.layers, fresh->tiles[i].layers) << "tile " << tile.x << ", " << tile.z;
    }
    (marked ? served : built) = true;
  }
  // Keeps a case from passing when it has no tile of the kind it is meant to show.
  EXPECT_EQ(served, GetParam().someServed);
  EXPECT_EQ(built, GetParam().someBuilt);
}

// Removing or nudging the middle board leaves tiles away from it with equal inputs, so those are
// still served. A wider agent changes the settings and a longer course changes the grid, and then
// nothing is served.
INSTANTIATE_TEST_SUITE_P(
    Changes, TileStoreChangeTest,
    ::testing::Values(Change{"Unchanged", [](std::vector<NavBox>&, NavBuildSettings&) {}, true, false},
                      Change{"MiddleBoardFallen", [](std::vector<NavBox>& b, NavBuildSettings&) { b.erase(b.begin() + 1); },
                             true, true},
                      Change{"MiddleBoardAHairAside",
                             [](std::vector<NavBox>& b, NavBuildSettings&) { b[1].center.x += 0.001f; }, true, true},
                      Change{"AgentWider", [](std::vector<NavBox>&, NavBuildSettings& s) { s = Settings(0.5f); }, false,
                             true},
                      Change{"CourseLonger",
                             [](std::vector<NavBox>& b, NavBuildSettings&) { b.push_back(Box({-10, -1, 15}, {10, 0, 40})); },
                             false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A stage loaded anew builds a surface of the same ground again: the same mesh comes out.
TEST(TileStoreTest, ASurfaceBuiltAgainInTheSameSystemHasTheSameMesh) {
  RegisterNavigationTestTypes();
  TestRuntime test{NOZZLE_TEST_DATA_DIR};
  NavMeshSurface* first = MakeCourse(20.0f, 30.0f, 3);
  ASSERT_TRUE(first->BuildNavMesh());
  const std::vector<std::vector<glm::vec3>> polygons = test.navigation().MeshPolygons();
  ASSERT_FALSE(polygons.empty());
  Destroy(&first->gameObject());
  test.RunFrames(1);
  // Empty here means that the polygons read below can only be those of the second surface.
  EXPECT_TRUE(test.navigation().MeshPolygons().empty());
  NavMeshSurface* second = MakeCourse(20.0f, 30.0f, 3);
  ASSERT_TRUE(second->BuildNavMesh());
  EXPECT_EQ(test.navigation().MeshPolygons(), polygons);
  EXPECT_TRUE(test.errors().empty());
}

}  // namespace
