/*
 * Checks the two layout calculations of WindowFit against tables of hand-worked rectangles. Place
 * fits a requested window size into a display's usable area, and GameArea picks the part of a
 * drawable that the game fills. Both loops tag their failures with the case's own label.
 */
#include <gtest/gtest.h>

#include "platform/render/WindowFit.h"

namespace {

using WindowFit::Area;

TEST(WindowFitTest, AWindowKeepsItsSizeWhereItFitsAndShrinksToASmallDisplayKeepingItsShape) {
  struct Case {
    const char* what;
    int width, height;
    Area usable;
    Area placed;
  };
  // In the laptop row the height is cut to 728, so the width becomes 728 * 540 / 960 = 409.5 and
  // is expected as 409; x is then (1366 - 409) / 2, cut to 478.
  const Case cases[] = {
      {"fits: centred as asked", 540, 960, {0, 0, 1920, 1040}, {690, 40, 540, 960}},
      {"too tall for a laptop: portrait kept", 540, 960, {0, 0, 1366, 728}, {478, 0, 409, 728}},
      {"too wide and tall", 4000, 3000, {0, 0, 800, 560}, {27, 0, 746, 560}},
      {"a panel at the top moves the area", 540, 960, {0, 32, 1024, 736}, {305, 32, 414, 736}},
      {"second display to the right", 540, 960, {1920, 0, 1280, 1024}, {2290, 32, 540, 960}},
  };
  for (const Case& c : cases) {
    const Area placed = WindowFit::Place(c.width, c.height, c.usable);
    EXPECT_EQ(placed.x, c.placed.x) << c.what;
    EXPECT_EQ(placed.y, c.placed.y) << c.what;
    EXPECT_EQ(placed.width, c.placed.width) << c.what;
    EXPECT_EQ(placed.height, c.placed.height) << c.what;
    EXPECT_LE(placed.x + placed.width, c.usable.x + c.usable.width) << c.what;
    EXPECT_LE(placed.y + placed.height, c.usable.y + c.usable.height) << c.what;
  }
}

// The game is portrait: a landscape drawable shows it as a centred 9:16 column, anything else whole.
TEST(WindowFitTest, ALandscapeDrawableGivesTheGameACentredPortraitColumn) {
  struct Case {
    const char* what;
    int width, height;
    Area game;
  };
  // Widths here go to the nearest pixel: 1080 * 9 / 16 = 607.5 is expected as 608, and x = (1920 -
  // 608) / 2 = 656.
  const Case cases[] = {
      {"the portrait window", 540, 960, {0, 0, 540, 960}},
      {"a squat portrait tablet", 768, 1024, {0, 0, 768, 1024}},
      {"square", 800, 800, {0, 0, 800, 800}},
      {"a landscape window", 1280, 720, {437, 0, 405, 720}},
      {"a full-HD display", 1920, 1080, {656, 0, 608, 1080}},
      {"a thin strip", 300, 2, {149, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    const Area game = WindowFit::GameArea(c.width, c.height);
    EXPECT_EQ(game.x, c.game.x) << c.what;
    EXPECT_EQ(game.y, c.game.y) << c.what;
    EXPECT_EQ(game.width, c.game.width) << c.what;
    EXPECT_EQ(game.height, c.game.height) << c.what;
  }
}

}  // namespace
