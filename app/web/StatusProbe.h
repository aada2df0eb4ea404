#pragma once
// A read-only look at the running game for the page and its browser test: window.nozzleProbe()
// (web/loader.js) calls the exported nozzle_probe(), which returns this frame's status as JSON:
//   {"frames", "scene", "stage", "coins", "state" (Prepare, Game, Clear, GameOver or ""),
//    "runner": [x, y, z] or null, "bag", "shots", "sound": {"blocks", "samples", "peak"}}
// Shots count the runner's bullets and bombs since the start; sound counts what the mixer has
// handed to the browser. The probe observes only: it changes nothing in the game.
#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/RuntimeSystem.h"

class AudioSystem;
class Runtime;

namespace App::GameScene::Entities {
class PlayerUnit;
}  // namespace App::GameScene::Entities

class StatusProbe final : public RuntimeSystem {
 public:
  // Registers with the runtime and listens to the audio until destroyed; one probe per launch.
  StatusProbe(Runtime& runtime, AudioSystem& audio);
  ~StatusProbe() override;
  StatusProbe(const StatusProbe&) = delete;
  StatusProbe& operator=(const StatusProbe&) = delete;

  void AfterLateUpdate() override;
  std::string Json() const;

 private:
  Runtime& _runtime;
  AudioSystem& _audio;
  Ref<App::GameScene::Entities::PlayerUnit> _player;
  uint64_t _frames = 0;
  uint64_t _shots = 0;
  uint64_t _soundBlocks = 0;
  uint64_t _soundSamples = 0;
  float _soundPeak = 0.0f;
};
