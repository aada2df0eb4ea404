#pragma once
// The game's feel, in the picture only: a short camera punch on each shot (harder for a stronger
// shot), a shake when a tower breaks or a board falls, and a coin flying from the runner to the
// coin counter on each pickup. It runs as the renderer draws a frame, makes no scene object,
// moves no transform and draws no random number, so what is simulated (and recorded, and hashed)
// is the same with or without it; a headless run draws nothing and never runs it.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/DrawList2D.h"
#include "game_common/BulletPower.h"
#include "player/VacuumEventKind.h"

namespace App::GameScene::Entities {
class FallingBoard;
class IBullet;
class PlayerUnit;
class Stage;
class WatchTower;
class WatchTowerFloor;
}  // namespace App::GameScene::Entities

namespace App::GameScene::Controllers {

class UiController;

class FeelEffects {
 public:
  // The reduced-motion switch: false turns the punch and the shakes off (the coins still fly to
  // the counter, which moves nothing on the screen but the coin).
  static bool CameraMotion;

  static constexpr float PunchSeconds = 0.16f;
  static constexpr float ShakeSeconds = 0.45f;
  static constexpr float CoinFlightSeconds = 0.5f;

  FeelEffects(Entities::PlayerUnit& player, const Entities::Stage& stage, UiController* hud);
  ~FeelEffects();
  FeelEffects(const FeelEffects&) = delete;
  FeelEffects& operator=(const FeelEffects&) = delete;

 private:
  struct Kick {
    float startedAt;
    float strength;  // metres
    bool punch;      // a push along the view, else a shake
  };
  struct FlyingCoin {
    float startedAt;
    glm::vec2 from;
  };

  void OnShot(Entities::IBullet* bullet);
  void OnVacuum(Libs::VacuumEventKind kind);
  // Once per drawn frame: starts shakes for what broke since, moves the camera, draws the coins.
  const DrawList2D* Frame();
  void WatchBreakage(float now);
  // Camera-space offset, and the roll in degrees as z's partner in `roll`.
  glm::vec3 Jolt(float now, float& roll) const;
  void DrawCoins(float now);

  Ref<Entities::PlayerUnit> _player;
  Ref<UiController> _hud;
  ::Event<Entities::IBullet*>::Handle _shotHandle;
  ::Event<Libs::VacuumEventKind>::Handle _vacuumHandle;
  // With whether each was broken (or fallen) at the last frame drawn.
  std::vector<std::pair<Ref<Entities::WatchTower>, bool>> _towers;
  std::vector<std::pair<Ref<Entities::WatchTowerFloor>, bool>> _floors;
  std::vector<std::pair<Ref<Entities::FallingBoard>, bool>> _boards;
  std::vector<Kick> _kicks;
  std::vector<FlyingCoin> _coins;
  DrawList2D _drawList;
  int _overlay = -1;
};

}  // namespace App::GameScene::Controllers
