/*
 * Opens a hidden window and then a GL backend that draws offscreen in it, handing back both or
 * neither.
 */
#include "OffscreenGl.h"

#include "platform/core/Screen.h"

OffscreenGl OffscreenGl::Open(const LaunchOptions& options, std::string& error) {
  WindowOptions windowOptions;
  windowOptions.width = options.windowWidth;
  windowOptions.height = options.windowHeight;
  windowOptions.hidden = true;
  windowOptions.allowOffscreenDriver = true;
  OffscreenGl gl;
  gl.window = Window::Open(windowOptions, error);
  if (gl.window) gl.backend = GlBackend::Create(*gl.window, GlBackend::Target::Offscreen, error);
  // A failed window leaves the backend null too, so one test covers both failures. A window
  // without a backend is closed when `gl` goes out of scope.
  if (!gl.backend) return {};
  Screen::SetSize(options.windowWidth, options.windowHeight);  // the picture's size, whatever the display's scale
  return gl;
}
