#pragma once
// Every runtime system a launch runs, built in this one place: the game, its tools and the test
// harness all construct this, so they cannot drift apart. A system's hooks run in the order the
// systems were added to the runtime, which is the member order below:
//   BeforeFrame      assets (finished async loads handed over), then input (pointer sampled)
//   FixedStep        physics (Bullet step, then contacts)
//   AfterUpdate      navigation (crowd step)
//   AfterRoutines    tweens
//   AfterLateUpdate  audio (sources follow their objects)
//   Render           UI (layout, draw list), then renderer (scene, then the UI's draw list and
//                    other overlays)
// Destruction runs in reverse, so the renderer goes first and the asset system last.
#include <string>

#include "platform/assets/AssetSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UiSystem.h"

class ControlSource;
class PointerSource;
class RenderBackend;
class Runtime;

class PlatformSystems {
 public:
  // What differs between launches; the backend and the pointer outlive the systems.
  struct Setup {
    std::string assetsDirectory;
    RenderBackend& renderBackend;
    PointerSource& pointer;
    ControlSource* controls = nullptr;  // none: the keyboard and pads are not read
    AudioSystem::Backend audio = AudioSystem::Backend::Null;
  };

  PlatformSystems(Runtime& runtime, const Setup& setup);
  PlatformSystems(const PlatformSystems&) = delete;
  PlatformSystems& operator=(const PlatformSystems&) = delete;

  NavigationSystem& navigation() { return _navigation; }
  PhysicsWorld& physics() { return _physics; }
  AudioSystem& audio() { return _audio; }
  UiSystem& ui() { return _ui; }
  RenderSystem& render() { return _render; }

 private:
  AssetSystem _assets;
  Input _input;
  PhysicsWorld _physics;
  NavigationSystem _navigation;
  TweenRunner _tweens;
  AudioSystem _audio;
  UiSystem _ui;
  RenderSystem _render;
};
