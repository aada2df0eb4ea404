#pragma once
// The game in its window: the window and its renderer, the pointer (the mouse or touch, or the
// bot's with --autoplay), the runtime's systems on them, the debug panel, and the first scene.
// The desktop loop (WindowedLoop.cpp) and the browser's (web/BrowserLoop.cpp) pace its frames.
#include <cstdint>
#include <memory>
#include <string>

#include "workbench/AutoplayBot.h"
#include "LaunchOptions.h"
#include "platform/input/SdlPointer.h"

class DebugPanelOverlay;
class GlBackend;
class PlatformSystems;
class Runtime;
class Window;

class WindowedGame {
 public:
  // Null, with the reason in `error`, when no window or renderer can be had.
  static std::unique_ptr<WindowedGame> Open(const LaunchOptions& options, Runtime& runtime, std::string& error);
  ~WindowedGame();
  WindowedGame(const WindowedGame&) = delete;
  WindowedGame& operator=(const WindowedGame&) = delete;

  // Handles the window's events; false once the window was closed or the launch's limit is reached.
  bool HandleEvents();
  // One frame of `micros`, the error screen shown if nothing can be played.
  void RunFrame(int64_t micros);

  Window& window() { return *_window; }
  PlatformSystems& systems() { return *_systems; }

 private:
  WindowedGame(const LaunchOptions& options, Runtime& runtime);

  const LaunchOptions& _options;
  Runtime& _runtime;
  std::unique_ptr<Window> _window;
  std::unique_ptr<GlBackend> _backend;
  SdlPointer _pointer;
  AutoplayBot _bot;  // with --autoplay its finger replaces the window's pointer
  std::unique_ptr<PlatformSystems> _systems;
  std::unique_ptr<DebugPanelOverlay> _debugPanel;  // released before the window it draws into
};
