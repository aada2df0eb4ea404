#include "game_flow/PrepareState.h"

#include "game_common/Context.h"
#include "game_flow/GameSceneController.h"
#include "game_common/GameSound.h"
#include "game_flow/GameState.h"
#include "game_common/GlobalVar.h"
#include "services/FirebaseHelper.h"
#include "services/MaxSdkHelper.h"
#include "stage/Stage.h"
#include "ui_toolkit/ScreenFader.h"

namespace App::GameScene::Controllers::States {

using Libs::Context;
using Libs::GlobalVar;
using Quillbox::UserInterfaces::ScreenFader;

PrepareState::PrepareState(GameSceneController* stateMachine)
    : AbstractState(stateMachine), _controller(stateMachine) {
  Context* ctx = Context::Instance();
  ctx->BaseScore = GlobalVar::Score;
  ctx->BaseCoins = GlobalVar::NumCoins;
}

void PrepareState::Start() {
  App::Libs::FirebaseHelper::LogStageStart(GlobalVar::StageNo);
  App::Libs::MaxSdkHelper::ShowBanner(true);
  // A wave stage keeps an event raised while it was set up, and so does a stage already cleared
  // by a continue; the play state shows it in its first step.
  if (Entities::Stage* stage = Context::Instance()->Stage.get(); stage && !stage->HasWave() && !stage->DidClearAllZone()) {
    stage->FlushEvent();
  }
  App::Libs::GameSound::StartMusic();
  _controller->StartRoutine(ScreenFader::FadeIn());
}

void PrepareState::FixedUpdate() {
  if (_state != State::WaitFadeIn || !ScreenFader::IsUnfold()) return;
  _controller->ShowTouchIndicator(true);
  _controller->ShowContinuedAttemptPopup();
  _controller->WaitScreenTouched(Callback(&PrepareState::OnScreenTouched));
  _state = State::WaitFirstTouch;
}

void PrepareState::OnScreenTouched() {
  _controller->ShowTouchIndicator(false);
  SetNextState(std::make_shared<GameState>(_controller));
}

}  // namespace App::GameScene::Controllers::States
