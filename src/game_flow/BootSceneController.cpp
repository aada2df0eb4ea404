/*
 * Start launches one coroutine that carries the whole splash, each co_await holding it until the
 * step before has finished. The scene change comes last, once the screen is covered and the run
 * state is filled.
 */
#include "game_flow/BootSceneController.h"

#include "game_flow/GameSceneController.h"
#include "game_common/GlobalVar.h"
#include "platform/core/Time.h"
#include "services/FirebaseHelper.h"
#include "ui_toolkit/ScreenFader.h"

namespace App::BootScene {

using App::GameScene::Libs::GlobalVar;
using App::Libs::FirebaseHelper;
using Quillbox::UserInterfaces::ScreenFader;

std::optional<int> BootSceneController::StartStageNo;
bool BootSceneController::WaitOffTheFrameClock = false;

void BootSceneController::Start() { StartRoutine(ShowSplash()); }

Routine BootSceneController::ShowSplash() {
  co_await Seconds{StartDelaySeconds};
  co_await ScreenFader::FadeIn();
  const float deadline = Time::time() + MinimumSplashSeconds;
  co_await WaitLibraryInitialization();
  // The deadline was set before the service wait, so that wait counts towards the minimum: 0.5 s
  // of waiting leaves 0.3 s here, and 2 s leaves nothing.
  if (Time::time() < deadline) co_await Seconds{deadline - Time::time()};
  co_await ScreenFader::FadeOut();
  GlobalVar::InitializeForNewGame();
  // The launch option goes in after the saved values, which would otherwise overwrite it.
  if (StartStageNo) GlobalVar::StageNo = *StartStageNo;
  App::GameScene::Controllers::GameSceneController::LoadScene(GlobalVar::StageNo);
}

Routine BootSceneController::WaitLibraryInitialization() {
  if (WaitOffTheFrameClock) {
    FirebaseHelper::WaitUntilReady(LibraryWaitSeconds);
  } else {
    for (float budget = LibraryWaitSeconds; !FirebaseHelper::IsReady() && budget > 0.0f; budget -= Time::deltaTime())
      co_await NextFrame();
  }
  FirebaseHelper::LogBoot();
}

}  // namespace App::BootScene
