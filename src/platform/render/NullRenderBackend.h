#pragma once
// The backend of headless runs: the components keep all their state, nothing is drawn.
#include "platform/render/RenderBackend.h"

class NullRenderBackend final : public RenderBackend {
 public:
  void Draw(const RenderFrame&) override {}
  RgbaImage ReadPixels() override { return {}; }
  void Present() override {}
};
