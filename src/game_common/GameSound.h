#pragma once
// The game's sounds, played through the sound manager: effects on its effect channels, the play
// music on the music channel, and the intake's hum, a loop that must stop on its own cue, on the
// voice channel (the game has no voices).
#include "game_common/BulletPower.h"

namespace App::Libs {

class GameSound {
 public:
  // One effect, once.
  static void Play(const char* id);
  // The shot's sound for its power (no power sounds like the weakest).
  static void PlayShot(GameScene::Libs::BulletPower power);
  // A knock-back, heavier for a heavier enemy.
  static void PlayHit(float mass);
  static void SetHum(bool on);
  // Music already playing plays on: the one loop runs on through the clear and game-over
  // screens, the ads and the next stage's load, under their jingles.
  static void StartMusic();
};

}  // namespace App::Libs
