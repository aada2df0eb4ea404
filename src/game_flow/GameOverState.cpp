/*
 * Takes the player from a fall back into the same stage. A countdown in the physics step opens the
 * game-over screen; from there the player's choice passes through callbacks to the fade, the ad
 * and the reload. That choice picks the ad and decides whether the surviving enemies are carried
 * over.
 */
#include "game_flow/GameOverState.h"

#include "game_common/Context.h"
#include "game_flow/GameSceneController.h"
#include "game_common/GameSound.h"
#include "game_common/SoundIds.h"
#include "game_common/GlobalVar.h"
#include "platform/core/Time.h"
#include "services/FirebaseHelper.h"
#include "services/MaxSdkHelper.h"
#include "stage/Stage.h"
#include "ui_toolkit/ScreenFader.h"

namespace App::GameScene::Controllers::States {

using App::Libs::FirebaseHelper;
using App::Libs::MaxSdkHelper;
using Libs::Context;
using Libs::GlobalVar;

GameOverState::GameOverState(GameSceneController* controller) : AbstractState(controller), _controller(controller) {}

void GameOverState::Start() {
  FirebaseHelper::LogStageFailed(GlobalVar::StageNo);
  if (Context::Instance()->Stage) Context::Instance()->Stage->HideOwnTutorialTexts();
  App::Libs::GameSound::Play(App::Libs::SoundIds::GameOver);
}

void GameOverState::FixedUpdate() {
  // Leaving Wait ends the countdown, so the game-over screen is asked for once.
  if (_state != State::Wait) return;
  _duration -= Time::deltaTime();
  if (_duration > 0.0f) return;
  _controller->ShowGameOverUI(Callback(&GameOverState::ShowAd));
  _state = State::WaitInput;
}

void GameOverState::ShowAd(bool doRetry) {
  // Kept in a field because the ad's callback brings no argument, and OnDismissAd must still know
  // the choice.
  _doRetry = doRetry;
  _state = State::GotoNextScene;
  MaxSdkHelper::ShowBanner(false);
  _controller->StartRoutine(ShowAdInner(shared_from_this(), doRetry));
}

// `self` keeps the state alive until the routine ends.
Routine GameOverState::ShowAdInner([[maybe_unused]] std::shared_ptr<AbstractState> self, bool retry) {
  FirebaseHelper::LogRetry(retry, GlobalVar::StageNo);
  co_await Quillbox::UserInterfaces::ScreenFader::FadeOut();
  // A continue is granted however the rewarded ad ends.
  if (retry) {
    MaxSdkHelper::ShowRewarded(Callback(&GameOverState::OnDismissAd));
  } else {
    MaxSdkHelper::ShowInterstitial(Callback(&GameOverState::OnDismissAd));
  }
}

void GameOverState::OnDismissAd() {
  // The survivors are read from the current stage, so this has to happen before LoadScene asks for
  // a new one.
  if (_doRetry) SetupRetryStageInfo();
  const Context* ctx = Context::Instance();
  // Score and coins go back to the context's base values whichever button was chosen, so what the
  // failed attempt gathered does not count.
  GlobalVar::Score = ctx->BaseScore;
  GlobalVar::NumCoins = ctx->BaseCoins;
  GameSceneController::LoadScene(GlobalVar::StageNo);
}

void GameOverState::SetupRetryStageInfo() {
  const Entities::Stage* stage = Context::Instance()->Stage.get();
  // With no stage the list is empty and nothing is dereferenced.
  GlobalVar::LivingEnemies = stage ? stage->GetAllLivingEnemyNames() : std::vector<std::string>{};
}

}  // namespace App::GameScene::Controllers::States
