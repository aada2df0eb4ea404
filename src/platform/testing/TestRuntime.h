#pragma once
// A headless runtime for tests: the game's own systems (PlatformSystems) on the given assets folder
// with the null renderer and silent audio, a fresh temporary data folder, a scripted pointer,
// frames of exactly 1/40 s, and the errors logged while it lives.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Runtime.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/systems/PlatformSystems.h"

class GameObject;

class TestRuntime {
 public:
  static constexpr int64_t kFrameMicros = 25000;

  // Frames are gathered for the test to look at unless `frames` drops them as a headless run does.
  explicit TestRuntime(const std::string& assetsDirectory,
                       NullRenderBackend::Frames frames = NullRenderBackend::Frames::Gathered);
  ~TestRuntime();
  TestRuntime(const TestRuntime&) = delete;
  TestRuntime& operator=(const TestRuntime&) = delete;

  Runtime& runtime() { return _runtime; }
  NavigationSystem& navigation() { return _systems.navigation(); }
  RenderSystem& render() { return _systems.render(); }
  AudioSystem& audio() { return _systems.audio(); }
  UiSystem& ui() { return _systems.ui(); }
  const std::string& dataDirectory() const { return _dataDirectory; }

  // Instantiates a prefab by asset path; null (and the load errors logged) when it cannot.
  GameObject* Instantiate(const std::string& prefabPath);
  bool LoadScene(const std::string& name) { return _runtime.LoadSceneNow(name); }

  void RunFrames(int count);
  void RunSeconds(float seconds);
  // Runs frames until the condition holds (checked after each frame); false on timeout.
  bool RunUntil(const std::function<bool()>& condition, float maxSeconds);

  void PointerDown(glm::vec2 position) { _pointer.Down(position); }
  void PointerMove(glm::vec2 position) { _pointer.MoveTo(position); }
  void PointerUp() { _pointer.Up(); }
  // Presses and lets go at `position`, a frame each.
  void Tap(glm::vec2 position);
  // Mouse-wheel steps heard by the next frame.
  void PointerScroll(glm::vec2 steps) { _pointer.Scroll(steps); }

  // The keyboard and pads come from `source` (null: idle) from the next frame on.
  void UseControls(ControlSource* source) { _controls.to = source; }

  const std::vector<std::string>& errors() const { return _errors; }

 private:
  std::string _dataDirectory;
  Runtime _runtime;
  NullRenderBackend _renderBackend;
  ScriptedPointer _pointer;
  struct RelayedControls final : ControlSource {
    ControlSource* to = nullptr;
    ControlSample Sample() override { return to ? to->Sample() : ControlSample{}; }
  } _controls;
  PlatformSystems _systems;
  std::vector<std::string> _errors;
  int _logListener = 0;
};
