#pragma once
// Where a gathered frame goes: the GL backend draws it, the null backend (headless runs) drops it.
#include "platform/render/PngFile.h"

struct RenderFrame;

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // False when frames go nowhere: the render system then gathers nothing, only moves particles on.
  virtual bool DrawsFrames() const { return true; }
  // The scene, then the 2D overlays, then the window's overlay hooks.
  virtual void Draw(const RenderFrame& frame) = 0;
  // The pixels of the frame just drawn, top row first; empty when the backend keeps none.
  virtual RgbaImage ReadPixels() = 0;
  // Shows the drawn frame (swaps the window's buffers).
  virtual void Present() = 0;
};
