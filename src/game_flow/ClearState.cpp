/*
 * Carries the game from the goal to the next stage. The physics step drives only the first phase,
 * a countdown; after it the flow moves by callbacks, from the clear screen's button to the fade
 * routine, to the ad's dismissal, to saving and loading. The phase value keeps the countdown from
 * running again.
 */
#include "game_flow/ClearState.h"

#include "game_common/ConstValue.h"
#include "game_common/Context.h"
#include "game_common/GameData.h"
#include "game_flow/GameSceneController.h"
#include "game_common/GameSound.h"
#include "game_common/SoundIds.h"
#include "game_flow/GameState.h"
#include "game_common/GlobalVar.h"
#include "platform/core/Time.h"
#include "player/PlayerUnit.h"
#include "services/FirebaseHelper.h"
#include "services/MaxSdkHelper.h"
#include "stage/Stage.h"
#include "ui_toolkit/ScreenFader.h"

namespace App::GameScene::Controllers::States {

using App::Libs::FirebaseHelper;
using App::Libs::MaxSdkHelper;
using Libs::Context;
using Libs::GlobalVar;

ClearState::ClearState(GameSceneController* stateMachine, std::shared_ptr<Libs::Gesture> gesture, bool running)
    : AbstractState(stateMachine),
      _controller(stateMachine),
      _context(Context::Instance()),
      _gesture(std::move(gesture)),
      _running(running) {}

void ClearState::Start() {
  FirebaseHelper::LogStageClear(GlobalVar::StageNo);
  if (_context->Stage) _context->Stage->HideOwnTutorialTexts();
  App::Libs::GameSound::Play(App::Libs::SoundIds::StageClear);
}

void ClearState::FixedUpdate() {
  // Once the countdown has ended, further steps do nothing, so the player is stopped and the clear
  // screen shown just once.
  if (_state != State::WaitSec) return;
  ControlPlayerUnit();
  _duration -= Time::deltaTime();
  if (_duration > 0.0f) return;
  _context->Player->Stop();
  _controller->ShowStageNo(GlobalVar::StageNo, true);
  _controller->ShowClearUI(true, Callback(&ClearState::ShowAd));
  _state = State::WaitTouch;
}

void ClearState::ControlPlayerUnit() { GameState::ControlPlayerUnit(*_gesture, *_context->Player, _running); }

void ClearState::ShowAd() {
  MaxSdkHelper::ShowBanner(false);
  // The routine is started on the controller and holds a shared pointer to this state, which the
  // weak handle given to the ad needs to find alive.
  _controller->StartRoutine(ShowAdInner(shared_from_this()));
  _state = State::WaitAd;
}

// `self` keeps the state alive until the routine ends.
Routine ClearState::ShowAdInner([[maybe_unused]] std::shared_ptr<AbstractState> self) {
  co_await Quillbox::UserInterfaces::ScreenFader::FadeOut();
  // Logged before OnDismissAd raises the number, so the event carries the stage just cleared.
  FirebaseHelper::LogNextStage(GlobalVar::StageNo);
  MaxSdkHelper::ShowInterstitial(Callback(&ClearState::OnDismissAd));
}

void ClearState::OnDismissAd() {
  GlobalVar::StageNo += 1;
  // The stages go round: clearing stage MaxStageNo leads back to stage 1. The wrapped number is
  // the one saved and loaded.
  if (GlobalVar::StageNo > App::Libs::ConstValue::MaxStageNo) GlobalVar::StageNo = 1;
  SaveGameData();
  GameSceneController::LoadScene(GlobalVar::StageNo);
}

void ClearState::SaveGameData() {
  App::Libs::GameData::SetStageNo(GlobalVar::StageNo);
  App::Libs::GameData::SetNumCoins(GlobalVar::NumCoins);
  App::Libs::GameData::Save();
}

}  // namespace App::GameScene::Controllers::States
