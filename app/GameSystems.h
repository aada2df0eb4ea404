#pragma once
// The runtime systems every launch runs besides rendering and input (which each frame loop sets
// up for itself), and the registration of every component type that data files may name.
#include <string>

#include "platform/assets/AssetSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UiSystem.h"

class RenderSystem;

class GameSystems {
 public:
  GameSystems(Runtime& runtime, const std::string& assetsDirectory, bool withSound);

  // Draws the UI canvases over the scene of `render`.
  static void ShowUi(RenderSystem& render);

 private:
  static bool RegisterTypes();

  bool _registered;
  AssetSystem _assets;
  TweenRunner _tweens;
  PhysicsWorld _physics;
  NavigationSystem _navigation;
  AudioSystem _audio;
  UiSystem _ui;
};
