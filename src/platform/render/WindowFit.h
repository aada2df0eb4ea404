#pragma once
// Where a window goes on a display: its asked size, scaled down keeping its shape when it would
// not fit the display's usable area (the screen less panels and docks), and centred there.
namespace WindowFit {

struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

Area Place(int width, int height, const Area& usable);

}  // namespace WindowFit
