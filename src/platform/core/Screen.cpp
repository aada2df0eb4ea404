/*
 * Holds the screen's size and origin for all callers; a size with either side zero or negative is
 * ignored whole, while any origin is taken.
 */
#include "platform/core/Screen.h"

namespace Screen {
namespace {
int g_width = 540;
int g_height = 960;
int g_originX = 0;
int g_originY = 0;
}  // namespace

int width() { return g_width; }
int height() { return g_height; }
void SetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  g_width = width;
  g_height = height;
}

int originX() { return g_originX; }
int originY() { return g_originY; }
void SetOrigin(int x, int y) {
  g_originX = x;
  g_originY = y;
}

}  // namespace Screen
