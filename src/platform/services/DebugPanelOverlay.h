#pragma once
// Draws the debug panel with Dear ImGui over the game window and opens it with F1 or a long
// press in the top-left corner. While it is open, the mouse and keyboard events ImGui wants
// (over the panel, or while editing a field) are kept from the game. It also draws the ads
// mediation debugger while that is open. Destroy it before the window.
#include <memory>

#include "platform/input/Pointer.h"
#include "platform/services/DebugPanelGesture.h"

class Window;
class DebugPanelOption;

class DebugPanelOverlay {
 public:
  // Null, after logging why, when ImGui cannot start on the window.
  static std::unique_ptr<DebugPanelOverlay> Attach(Window& window);
  ~DebugPanelOverlay();
  DebugPanelOverlay(const DebugPanelOverlay&) = delete;
  DebugPanelOverlay& operator=(const DebugPanelOverlay&) = delete;

 private:
  explicit DebugPanelOverlay(Window& window);
  bool OnEvent(const void* sdlEvent);
  void TrackPointer(const void* sdlEvent);
  void OnOverlay();
  void DrawPanel();
  void DrawMediationDebugger();
  static void DrawOption(const DebugPanelOption& option);

  Window& _window;
  int _eventHook = 0;
  int _overlayHook = 0;
  PointerSample _pointer;
  DebugPanelGesture _gesture;
};
