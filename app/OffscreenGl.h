#pragma once
// A hidden window's GL context with the renderer drawing offscreen, for launches that write what
// the screen would show (screenshots, captures) without showing anything.
#include <memory>
#include <string>

#include "LaunchOptions.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Window.h"

struct OffscreenGl {
  std::unique_ptr<Window> window;
  std::unique_ptr<GlBackend> backend;

  // Both set, or both null with the reason in `error`. The screen takes the window's size.
  static OffscreenGl Open(const LaunchOptions& options, std::string& error);
};
