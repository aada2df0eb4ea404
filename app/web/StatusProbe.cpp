/*
 * Collects figures about the running game and gives them to the page as JSON. The runtime calls
 * AfterLateUpdate, which counts frames and hooks the player's bullet event, and the mixer's
 * listener adds up the sound; Json joins these counts with what the scene holds at the moment of
 * the call. nozzle_probe reaches the probe through g_probe, which the constructor sets and the
 * destructor clears.
 */
#include "StatusProbe.h"

#include <emscripten.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "game_flow/ClearState.h"
#include "game_common/Context.h"
#include "game_flow/GameOverState.h"
#include "game_flow/GameSceneController.h"
#include "game_flow/GameState.h"
#include "game_common/GlobalVar.h"
#include "game_flow/PrepareState.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Objects.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "player/Bag.h"
#include "player/PlayerUnit.h"

namespace {

using App::GameScene::Controllers::GameSceneController;
using namespace App::GameScene::Controllers::States;

const StatusProbe* g_probe = nullptr;

std::string StateName() {
  const auto* controller = FindObjectOfType<GameSceneController>();
  const App::Libs::AbstractState* state = controller ? controller->CurrentState() : nullptr;
  // A cast of a null state gives null, so a scene without a controller or a state ends at the
  // empty string.
  if (dynamic_cast<const PrepareState*>(state)) return "Prepare";
  if (dynamic_cast<const GameState*>(state)) return "Game";
  if (dynamic_cast<const ClearState*>(state)) return "Clear";
  if (dynamic_cast<const GameOverState*>(state)) return "GameOver";
  return "";
}

}  // namespace

StatusProbe::StatusProbe(Runtime& runtime, AudioSystem& audio) : _runtime(runtime), _audio(audio) {
  _runtime.AddSystem(*this);
  // The browser calls the mixer from its audio callback on the page's one thread.
  _audio.SetMixListener([this](const float* mono, size_t count, int) {
    ++_soundBlocks;
    _soundSamples += count;
    // The peak ignores the sign and does not fall again: samples 0.2 and -0.8 take it from 0 to
    // 0.8.
    for (size_t i = 0; i < count; ++i) _soundPeak = std::max(_soundPeak, std::fabs(mono[i]));
  });
  g_probe = this;
}

StatusProbe::~StatusProbe() {
  _runtime.RemoveSystem(*this);
  _audio.SetMixListener(nullptr);
  g_probe = nullptr;
}

void StatusProbe::AfterLateUpdate() {
  ++_frames;
  const auto* context = App::GameScene::Libs::Context::Instance();
  App::GameScene::Entities::PlayerUnit* player = context ? context->Player.get() : nullptr;
  // Subscribes once for each new player. Without the comparison a handler would be added every
  // frame, and after three frames one bullet would count as three shots. _shots carries on over a
  // change of player.
  if (player && player != _player.get()) {
    _player = player;
    player->OnCreateBullet().Add([this](App::GameScene::Entities::IBullet*) { ++_shots; });
  }
}

std::string StatusProbe::Json() const {
  using App::GameScene::Libs::GlobalVar;
  nlohmann::json status;
  status["frames"] = _frames;
  status["scene"] = SceneManager::GetActiveScene().name();
  status["stage"] = GlobalVar::StageNo;
  status["coins"] = GlobalVar::NumCoins;
  status["state"] = StateName();
  status["runner"] = nullptr;
  status["bag"] = 0;
  if (const auto* player = _player.get()) {
    const glm::vec3 at = player->transform().position();
    status["runner"] = {at.x, at.y, at.z};
    if (const auto* bag = player->GetComponentInChildren<App::GameScene::Entities::Bag>()) status["bag"] = bag->Amount();
  }
  status["shots"] = _shots;
  status["sound"] = {{"blocks", _soundBlocks}, {"samples", _soundSamples}, {"peak", _soundPeak}};
  return status.dump();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* nozzle_probe() {
  // Static, so the returned pointer stays valid after the return, until the next call replaces the
  // text.
  static std::string text;
  text = g_probe ? g_probe->Json() : std::string("null");
  return text.c_str();
}
