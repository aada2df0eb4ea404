#pragma once
// The GL backend's shader programs (GL names as plain integers, so no GL header leaks):
//   scene    lit, flat-shaded meshes with a colour, an optional texture and fog
//   effects  unlit particle discs and line strips, fogged, alpha blended
//   overlay  the 2D lists in screen pixels: plain colour, texture, or texture alpha as coverage
//   shadow   soft dark discs on the ground, in the effects' vertex layout, thinned by the fog
//   sky      a gradient over the whole screen by the height of each pixel's view ray
//   worldUi  the world-space UI lists: the overlay's three modes on world triangles, fogged
#include <cstdint>
#include <string>

struct GlPrograms {
  uint32_t scene = 0;
  uint32_t effects = 0;
  uint32_t overlay = 0;
  uint32_t shadow = 0;
  uint32_t sky = 0;

  uint32_t worldUi = 0;

  // Compiles and links all of them; false with the compiler's log in `error`.
  bool Build(std::string& error);
  void Release();
};
