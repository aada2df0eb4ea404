#pragma once
// The backend of headless runs: the components keep all their state, nothing is drawn. A backend
// that keeps frames still has each frame gathered, for tests and benchmarks that look at it.
#include "platform/render/RenderBackend.h"

class NullRenderBackend final : public RenderBackend {
 public:
  enum class Frames { Dropped, Gathered };
  explicit NullRenderBackend(Frames frames = Frames::Dropped) : _frames(frames) {}

  bool DrawsFrames() const override { return _frames == Frames::Gathered; }
  void Draw(const RenderFrame&) override {}
  RgbaImage ReadPixels() override { return {}; }
  void Present() override {}

 private:
  Frames _frames;
};
