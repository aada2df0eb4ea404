#pragma once
// Where a window goes on a display: its asked size, scaled down keeping its shape when it would
// not fit the display's usable area (the screen less panels and docks), and centred there. And
// where the game goes in the window: it is made for a portrait screen, so a landscape drawable
// shows it as a centred 9:16 column with the sides left black.
namespace WindowFit {

struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

Area Place(int width, int height, const Area& usable);
// The game's part of a drawable of this size, in its pixels from the bottom-left corner.
Area GameArea(int width, int height);

}  // namespace WindowFit
