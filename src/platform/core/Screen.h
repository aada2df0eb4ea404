#pragma once
// Size of the game's screen in pixels: the window's drawable size (or the portrait part of it
// that the game takes), or 540 x 960 when headless; and where in the drawable it starts, in
// pixels from the bottom-left corner (0, 0 unless the window is landscape).
namespace Screen {

int width();
int height();
void SetSize(int width, int height);
int originX();
int originY();
void SetOrigin(int x, int y);

}  // namespace Screen
