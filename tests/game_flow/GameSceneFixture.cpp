/*
 * Brings up a headless game and drives it for tests. The constructor sets up ads, remote
 * configuration and a folded fader; Play loads a stage and runs frames until preparation is
 * current, TouchToStart carries that into play, and Tap presses HUD elements by path. A load has
 * to come first, because the other steps read the controller and HUD it creates. The accessors
 * look objects up on each call instead of keeping pointers across loads.
 */
#include "GameSceneFixture.h"

#include "game_common/GlobalVar.h"
#include "game_flow/GameState.h"
#include "game_flow/GameTypes.h"
#include "game_flow/PrepareState.h"
#include "game_flow/UiController.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/Objects.h"
#include "platform/core/Routine.h"
#include "platform/services/AdsMediation.h"
#include "platform/services/AdsSettings.h"
#include "services/FirebaseHelper.h"
#include "services/MaxSdkHelper.h"
#include "ui_toolkit/ScreenFader.h"

using App::GameScene::Controllers::GameSceneController;
using App::GameScene::Entities::Enemy;
using App::GameScene::Libs::StageZones::EnemyGroup;
using App::GameScene::Controllers::States::GameState;
using App::GameScene::Controllers::States::PrepareState;
using App::GameScene::Libs::Context;

GameSceneFixture::GameSceneFixture(const std::string& assetsDirectory, NullRenderBackend::Frames frames)
    : test(assetsDirectory, frames) {
  Services::Ads::AdsSettings ads;
  ads.initDelaySeconds = 0.2f;
  ads.autoClose = true;
  Services::Ads::AdsMediation::SetSettings(ads);
  App::Libs::MaxSdkHelper::Initialize({"0123456789abcdef", "00112233445566ff", "fedcba9876543210"});
  App::Libs::FirebaseHelper::SetDefaultConfig();
  // The 0.2 s span sets the length of the fade-in: at 0.025 s a frame it takes eight frames, and a
  // test counts them.
  Quillbox::UserInterfaces::ScreenFader::Create("Prefabs/UI/Fader", 0.2f);
  Quillbox::UserInterfaces::ScreenFader::Fold();
}

void GameSceneFixture::RegisterTypes() { RegisterGameTypes(); }

void GameSceneFixture::FreshRun(int stageNo) {
  using App::GameScene::Libs::GlobalVar;
  GlobalVar::Score = 0;
  GlobalVar::NumCoins = 0;
  // The optional holds an empty list after this, unlike after the reset() in the tests' SetUp:
  // has_value() is true here.
  GlobalVar::LivingEnemies = std::vector<std::string>{};
  GlobalVar::StageNo = stageNo;
}

bool GameSceneFixture::Play(int stageNo, float maxSeconds) {
  GameSceneController::LoadScene(stageNo);
  return test.RunUntil(
      [this] {
        // There may be no controller yet while the scene loads, hence the null check.
        const GameSceneController* c = controller();
        return c && dynamic_cast<PrepareState*>(c->CurrentState());
      },
      maxSeconds);
}

bool GameSceneFixture::TouchToStart() {
  const auto waiting = [this] {
    // The controller is used unchecked, so call this only after Play has returned true.
    auto* prepare = dynamic_cast<PrepareState*>(controller()->CurrentState());
    return prepare && prepare->CurrentState() == PrepareState::State::WaitFirstTouch;
  };
  if (!test.RunUntil(waiting, 5.0f)) return false;
  test.PointerDown({270, 480});
  test.RunFrames(1);
  test.PointerUp();
  return test.RunUntil([this] { return dynamic_cast<GameState*>(controller()->CurrentState()) != nullptr; }, 1.0f);
}

bool GameSceneFixture::Tap(const std::string& path) {
  const auto* ui = FindObjectOfType<App::GameScene::Controllers::UiController>();
  const Transform* target = ui ? ui->transform().Find(path) : nullptr;
  const auto* rect = target ? target->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!rect) return false;
  const auto corners = rect->GetWorldCorners();
  // Corners 0 and 2 are diagonally opposite: (100, 200) and (300, 260) give (200, 230).
  const glm::vec3 middle = (corners[0] + corners[2]) * 0.5f;
  test.PointerDown({middle.x, middle.y});
  test.RunFrames(1);
  test.PointerUp();
  test.RunFrames(1);
  return true;
}

GameSceneController* GameSceneFixture::controller() const { return FindObjectOfType<GameSceneController>(); }

App::GameScene::Entities::Stage* GameSceneFixture::stage() const {
  const Context* ctx = Context::Instance();
  return ctx ? ctx->Stage.get() : nullptr;
}

App::GameScene::Entities::PlayerUnit* GameSceneFixture::player() const {
  const Context* ctx = Context::Instance();
  return ctx ? ctx->Player.get() : nullptr;
}

namespace {

// Yields once a frame and never returns, so an enemy given this routine keeps one running.
Routine Forever() {
  for (;;) co_await NextFrame();
}

}  // namespace

EnemyGroup& GameSceneFixture::Crowd(const Enemy& model, int count) {
  GameObject* crowd = GameObject::Create("Crowd");
  for (int i = 0; i < count; ++i) Instantiate(model.gameObject(), &crowd->transform());
  auto* group = crowd->AddComponent<EnemyGroup>();
  group->Initialize(nullptr);
  test.RunFrames(2);
  // The routines start only after the group is initialized and two frames have run.
  for (Enemy* enemy : crowd->GetComponentsInChildren<Enemy>()) enemy->StartRoutine(Forever());
  return *group;
}
