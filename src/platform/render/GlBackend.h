#pragma once
// The OpenGL 3.3 core backend: owns every GL object of the renderer. It draws into the window,
// or into an offscreen target of the frame's size (screenshots: nothing is shown, the pixels do
// not depend on the window being visible).
#include <memory>
#include <string>

#include "platform/render/RenderBackend.h"

class Window;

class GlBackend final : public RenderBackend {
 public:
  enum class Target { Window, Offscreen };

  // Null, with the reason in `error`, when the shaders cannot be built. Needs the window's GL
  // context current, as Window::Open leaves it.
  static std::unique_ptr<GlBackend> Create(Window& window, Target target, std::string& error);
  ~GlBackend() override;

  void Draw(const RenderFrame& frame) override;
  RgbaImage ReadPixels() override;
  void Present() override;
  // The GL vendor's renderer and version, for the log.
  std::string description() const;

 private:
  struct Impl;
  explicit GlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> _impl;
};
