#pragma once
// Size of the game's screen in pixels: the window's drawable size, or 540 x 960 when headless.
namespace Screen {

int width();
int height();
void SetSize(int width, int height);

}  // namespace Screen
