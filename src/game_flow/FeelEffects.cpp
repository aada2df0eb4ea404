/*
 * Turns game events into short-lived visual records and plays them back as frames are drawn. Shots
 * and pickups arrive through the player's events, while breakage is found by comparing each
 * watched object with its state at the previous frame. Kicks become a camera offset and roll,
 * coins become discs in an overlay draw list, and both are dropped when their time is up. Each
 * record keeps its start in unscaled time, so its progress follows from the clock and not from a
 * count of frames.
 */
#include "game_flow/FeelEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "game_flow/UiController.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/DiscTexture.h"
#include "game_common/IBullet.h"
#include "player/PlayerUnit.h"
#include "props/WatchTower.h"
#include "props/WatchTowerFloor.h"
#include "stage/FallingBoard.h"
#include "stage/Stage.h"

namespace App::GameScene::Controllers {

namespace {

// A shot whose power value is 2 recoils by 0.08 + 0.07 * 2 = 0.22 m at its peak.
constexpr float kPunchBase = 0.08f, kPunchPerPower = 0.07f;  // metres of recoil
constexpr float kTowerShake = 0.22f, kBoardShake = 0.14f;    // metres at the start
constexpr float kShakeRoll = 4.0f;                           // degrees per metre of shake
constexpr float kCoinRadius = 17.0f, kCoinRim = 3.0f;        // pixels
constexpr glm::vec3 kCoinAbove{0.0f, 1.4f, 0.0f};            // from the runner's feet to its bag

// Pairs each object with "not broken yet". The Ref lets WatchBreakage notice later that an object
// has been destroyed.
template <class T>
std::vector<std::pair<Ref<T>, bool>> Watched(const std::vector<T*>& found) {
  std::vector<std::pair<Ref<T>, bool>> watched;
  for (T* item : found) watched.emplace_back(Ref<T>(item), false);
  return watched;
}

// Appends one textured square as four vertices and two triangles. Indices count from the vertices
// already in the list, so the third disc starts at vertex 8 and uses 8, 9, 10 and 8, 10, 11. The
// command covers just these six indices.
void AddDisc(DrawList2D& list, glm::vec2 centre, float radius, const glm::vec4& color) {
  const auto first = static_cast<uint32_t>(list.vertices.size());
  const std::array<glm::vec2, 4> corners{glm::vec2{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  const std::array<glm::vec2, 4> uvs{glm::vec2{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  for (size_t i = 0; i < corners.size(); ++i) list.vertices.push_back({centre + corners[i] * radius, uvs[i], color});
  const auto firstIndex = static_cast<uint32_t>(list.indices.size());
  for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(first + i);
  list.commands.push_back({DiscTexture().get(), firstIndex, 6, false});
}

}  // namespace

bool FeelEffects::CameraMotion = true;

FeelEffects::FeelEffects(Entities::PlayerUnit& player, const Entities::Stage& stage, UiController* hud)
    : _player(&player),
      _hud(hud),
      _shotHandle(player.OnCreateBullet().Add([this](Entities::IBullet* bullet) { OnShot(bullet); })),
      _vacuumHandle(player.Event().Add([this](Libs::VacuumEventKind kind) { OnVacuum(kind); })),
      _towers(Watched(stage.GetComponentsInChildren<Entities::WatchTower>(true))),
      _floors(Watched(stage.GetComponentsInChildren<Entities::WatchTowerFloor>(true))),
      _boards(Watched(stage.GetComponentsInChildren<Entities::FallingBoard>(true))) {
  // Without a renderer _overlay stays -1, which tells the destructor that there is no source to
  // remove.
  if (RenderSystem* render = RenderSystem::Current()) _overlay = render->AddOverlaySource([this] { return Frame(); }, 1);
}

// The overlay source and both event handlers capture `this`, so they must be removed before the
// object goes. The jolt is zeroed too, or the camera would keep the last offset it was given.
FeelEffects::~FeelEffects() {
  if (_overlay >= 0) {
    if (RenderSystem* render = RenderSystem::Current()) render->RemoveOverlaySource(_overlay);
  }
  if (Camera* camera = Camera::main()) camera->SetViewJolt(glm::vec3(0.0f), 0.0f);
  if (_player) {
    _player->OnCreateBullet().Remove(_shotHandle);
    _player->Event().Remove(_vacuumHandle);
  }
}

void FeelEffects::OnShot(Entities::IBullet* bullet) {
  // A missing bullet counts as the minimum power, and a negative power as 0, so the punch is at
  // least 0.08 m.
  const int power = std::max(0, static_cast<int>(bullet ? bullet->Power() : Libs::BulletPower::Minimum));
  _kicks.push_back({Time::unscaledTime(), kPunchBase + kPunchPerPower * static_cast<float>(power), true});
}

void FeelEffects::OnVacuum(Libs::VacuumEventKind kind) {
  const Camera* camera = Camera::main();
  if (kind != Libs::VacuumEventKind::Coin || !camera || !_player) return;
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  // The start point is fixed in screen pixels at the moment of pickup, so the coin does not follow
  // the runner or the camera afterwards.
  const glm::vec3 at = camera->WorldToScreenPoint(_player->transform().position() + kCoinAbove, screen);
  _coins.push_back({Time::unscaledTime(), glm::vec2(at)});
}

const DrawList2D* FeelEffects::Frame() {
  const float now = Time::unscaledTime();
  // Breakage is checked before the jolt is worked out, so a new shake is already in the list for
  // this frame.
  WatchBreakage(now);
  std::erase_if(_kicks, [&](const Kick& k) { return now - k.startedAt > (k.punch ? PunchSeconds : ShakeSeconds); });
  if (Camera* camera = Camera::main()) {
    float roll = 0.0f;
    const glm::vec3 offset = CameraMotion ? Jolt(now, roll) : glm::vec3(0.0f);
    // Written even when motion is switched off, so that turning the switch off mid-shake brings
    // the camera back to zero.
    camera->SetViewJolt(offset, CameraMotion ? roll : 0.0f);
  }
  DrawCoins(now);
  return &_drawList;
}

void FeelEffects::WatchBreakage(float now) {
  const auto watch = [&](auto& watched, auto isBroken, float strength) {
    for (auto& [item, wasBroken] : watched) {
      // The null test comes first, so a destroyed object is never dereferenced. A kick needs the
      // change from whole to broken, which gives one shake per break and not one per frame.
      const bool broken = !item || isBroken(*item);  // gone counts as broken
      if (broken && !wasBroken) _kicks.push_back({now, strength, false});
      wasBroken = broken;
    }
  };
  watch(_towers, [](const Entities::WatchTower& t) { return !t.IsAlive(); }, kTowerShake);
  watch(_floors, [](const Entities::WatchTowerFloor& f) { return !f.IsAlive(); }, kTowerShake);
  watch(_boards, [](const Entities::FallingBoard& b) { return b.HasFallen(); }, kBoardShake);
}

// Adds up all live kicks, so overlapping shots and shakes combine. A punch follows half a sine
// wave: nothing at 0 s, full strength at 0.08 s, nothing again at 0.16 s. It pushes mostly
// backwards and slightly up.
glm::vec3 FeelEffects::Jolt(float now, float& roll) const {
  glm::vec3 offset(0.0f);
  roll = 0.0f;
  for (const Kick& k : _kicks) {
    const float t = now - k.startedAt;
    if (k.punch) {
      const float push = std::sin(glm::pi<float>() * std::clamp(t / PunchSeconds, 0.0f, 1.0f));
      offset += glm::vec3(0.0f, 0.3f, -1.0f) * (k.strength * push);
    } else {
      // The fade is squared, so a shake dies quickly: halfway through, a tower's 0.22 m is down to
      // 0.22 * 0.25 = 0.055 m.
      const float fade = std::pow(1.0f - std::clamp(t / ShakeSeconds, 0.0f, 1.0f), 2.0f);
      const float a = k.strength * fade;
      const float w = glm::two_pi<float>() * t;
      // The axes swing at 23 and 29 cycles per second and the roll at 17; the unequal rates keep
      // the motion from running back and forth along one line.
      offset += glm::vec3(std::sin(w * 23.0f), std::sin(w * 29.0f + 1.3f), 0.0f) * a;
      roll += kShakeRoll * a * std::sin(w * 17.0f);
    }
  }
  return offset;
}

void FeelEffects::DrawCoins(float now) {
  _drawList.Clear();
  std::erase_if(_coins, [&](const FlyingCoin& c) { return now - c.startedAt > CoinFlightSeconds; });
  const std::optional<glm::vec2> counter = _hud ? _hud->CoinCounterPoint() : std::nullopt;
  // Finished coins are dropped before this return, so they do not pile up while there is no
  // counter to fly to; the cleared list then draws nothing.
  if (!counter) return;
  for (const FlyingCoin& coin : _coins) {
    // The power makes the coin start slowly and speed up: at half its flight time it is only about
    // 0.33 of the way along the curve parameter.
    const float u = std::pow(std::clamp((now - coin.startedAt) / CoinFlightSeconds, 0.0f, 1.0f), 1.6f);
    // The control point lies behind the start, away from the counter. From x = 400 to a counter at
    // x = 1000 it sits at x = 250, with y raised by 160.
    const glm::vec2 bend = coin.from + glm::vec2(-0.25f * (counter->x - coin.from.x), 160.0f);  // an arc, not a line
    const glm::vec2 at = (1 - u) * (1 - u) * coin.from + 2 * u * (1 - u) * bend + u * u * *counter;
    const float size = 1.0f - 0.35f * u;
    // The darker, larger disc goes in first so that the face covers all but its rim. The radii
    // shrink from 20 and 17 pixels to 13 and about 11 on arrival.
    AddDisc(_drawList, at, (kCoinRadius + kCoinRim) * size, {0.62f, 0.38f, 0.04f, 1.0f});
    AddDisc(_drawList, at, kCoinRadius * size, {1.0f, 0.82f, 0.18f, 1.0f});
  }
}

}  // namespace App::GameScene::Controllers
