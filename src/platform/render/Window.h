#pragma once
// The game window with its OpenGL 3.3 core context (SDL2), high-DPI aware: Screen's size is the
// drawable size in pixels, or in a landscape window the centred portrait column the game takes
// (WindowFit::GameArea; Screen's origin says where). One window at a time; Window::Current()
// finds it.
//
// Hooks for tools drawn over the game (the debug panel):
//   AddEventHook(f)    f sees every SDL event first (as a const SDL_Event*); true = consumed,
//                      so the game's input never sees it
//   AddOverlayHook(f)  called after the scene and the UI are drawn, before the swap, with the
//                      GL context current
// sdlWindow() and glContext() are the SDL_Window* and SDL_GLContext, for such tools.
#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct WindowOptions {
  int width = 540;  // window size in screen units; the drawable may be larger on high-DPI screens
  int height = 960;
  bool fullscreen = false;
  bool hidden = false;  // for rendering to an offscreen target only
  // Also accept SDL's "offscreen" video driver (a GL context without X or Wayland), and use it
  // when there is no display.
  bool allowOffscreenDriver = false;
  std::string title = "Nozzle Dash";
  std::string iconFile;  // a PNG; none when empty, a warning when it cannot be read
};

class Window {
 public:
  // A message box for a problem the user must see before the game can start, when there is a
  // display; false (nothing shown) without one.
  static bool ShowErrorBox(const std::string& title, const std::string& message);

  // Null, with the reason in `error`, when there is no display or no OpenGL 3.3 core context.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  static Window* Current();
  void* sdlWindow() const;
  void* glContext() const;
  glm::ivec2 drawableSize() const;
  // The game's part of the drawable, as Screen has it.
  glm::ivec4 gameArea() const;

  // Handles the pending events: the hooks first, then `unconsumed` for the rest; a resize
  // updates Screen's size. Returns false once the window has been asked to close.
  bool PumpEvents(const std::function<void(const void* sdlEvent)>& unconsumed);

  int AddEventHook(std::function<bool(const void* sdlEvent)> hook);
  void RemoveEventHook(int handle);
  int AddOverlayHook(std::function<void()> hook);
  void RemoveOverlayHook(int handle);
  void RunOverlayHooks();

  void SwapBuffers();

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  void SetIcon(const std::string& file);
  void UpdateScreen() const;
  std::unique_ptr<Impl> _impl;
};
