#include "game_flow/BootSceneController.h"

#include "game_flow/GameSceneController.h"
#include "game_flow/GlobalVar.h"
#include "platform/core/Time.h"
#include "services/FirebaseHelper.h"
#include "ui_toolkit/ScreenFader.h"

namespace App::BootScene {

using App::GameScene::Libs::GlobalVar;
using App::Libs::FirebaseHelper;
using Quillbox::UserInterfaces::ScreenFader;

std::optional<int> BootSceneController::StartStageNo;

void BootSceneController::Start() { StartRoutine(ShowSplash()); }

Routine BootSceneController::ShowSplash() {
  co_await Seconds{StartDelaySeconds};
  co_await ScreenFader::FadeIn();
  const float deadline = Time::time() + MinimumSplashSeconds;
  co_await WaitLibraryInitialization();
  if (Time::time() < deadline) co_await Seconds{deadline - Time::time()};
  co_await ScreenFader::FadeOut();
  GlobalVar::InitializeForNewGame();
  if (StartStageNo) GlobalVar::StageNo = *StartStageNo;
  App::GameScene::Controllers::GameSceneController::LoadScene(GlobalVar::StageNo);
}

Routine BootSceneController::WaitLibraryInitialization() {
  float budget = LibraryWaitSeconds;
  while (!FirebaseHelper::IsReady()) {
    co_await NextFrame();
    budget -= Time::deltaTime();
    if (budget <= 0.0f) break;
  }
  FirebaseHelper::LogBoot();
}

}  // namespace App::BootScene
