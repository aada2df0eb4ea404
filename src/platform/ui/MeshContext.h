#pragma once
// What a graphic's mesh is built for: its rectangle, how many screen pixels a canvas unit covers
// (texts rasterise their glyphs at that size) and the fonts.
#include "platform/ui/Rect.h"

class FontLibrary;

struct MeshContext {
  Rect rect;
  float pixelsPerUnit = 1.0f;
  FontLibrary* fonts = nullptr;
};
