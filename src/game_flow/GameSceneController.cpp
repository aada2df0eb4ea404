/*
 * Builds the playable scene and then runs its state machine. Start launches a coroutine that loads
 * the stage, gives the ads service time to get ready, creates the player and requests the first
 * state; from then on FixedUpdate starts and steps the states. The states use the controller as
 * their way to the HUD, and those calls do nothing on screen when no HUD is assigned. The stage
 * and the player are shared through the Context, which must be in the scene before any of this can
 * work.
 */
#include "game_flow/GameSceneController.h"

#include "game_common/Context.h"
#include "game_common/GameSound.h"
#include "game_common/GlobalVar.h"
#include "game_common/SoundIds.h"
#include "game_flow/FeelEffects.h"
#include "game_flow/GameState.h"
#include "game_flow/PrepareState.h"
#include "game_flow/StageLayouts.h"
#include "game_flow/TutorialHandIcon.h"
#include "game_flow/UiController.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/ui/TextCatalog.h"
#include "player/PlayerUnit.h"
#include "services/FirebaseHelper.h"
#include "services/MaxSdkHelper.h"
#include "stage/Stage.h"

namespace App::GameScene::Controllers {

using App::Libs::AbstractState;
using Entities::PlayerUnit;
using Entities::Stage;
using Libs::Context;
using Libs::GlobalVar;

namespace {

std::string StagePath(int layout) { return GameSceneController::StagePathPrefix + std::to_string(layout); }

}  // namespace

void GameSceneController::LoadScene(int stageNo) { Libs::StageLoader::Load(stageNo); }

// Only records the request; FixedUpdate makes the switch. If two requests arrive before then, the
// later one wins.
void GameSceneController::ChangeState(std::shared_ptr<AbstractState> state) { _nextState = std::move(state); }

GameSceneController::GameSceneController() = default;
GameSceneController::~GameSceneController() = default;

void GameSceneController::Start() {
  if (!_uiController) Debug::LogWarning("GameScene: the controller has no HUD (_uiController); its screens are skipped");
  StartRoutine(StartScene());
}

// A state that asks for a successor inside its own Start is replaced before its first step, and
// the successor is started in turn, so no state is ever stepped without having been started.
void GameSceneController::FixedUpdate() {
  while (_nextState) {
    // This copy keeps the state alive while its own Start may overwrite _nextState.
    const std::shared_ptr<AbstractState> starting = _nextState;
    starting->Start();
    // If A's Start asks for B, _nextState is now B and no longer A, so the loop goes round to
    // start B and A never becomes current.
    if (_nextState != starting) continue;
    _currentState = starting;  // the state it replaces is released here
    _nextState = nullptr;
  }
  // A state that asks for a successor during this step stays current until the next physics step,
  // when the loop above takes up the request.
  if (_currentState) _currentState->FixedUpdate();
}

// Before the first state is current the pointer is null, the cast gives null and the answer is
// false.
bool GameSceneController::InPlay() const { return dynamic_cast<States::GameState*>(_currentState.get()) != nullptr; }

void GameSceneController::Update() { _padPause.Update(InPlay(), _uiController.get()); }

// The order matters: the stage must exist before the player can be placed in it, and the effects
// need both. Each failure ends the routine early, so no state is requested and the machine stays
// idle.
Routine GameSceneController::StartScene() {
  Context* ctx = Context::Instance();
  if (!ctx) {
    Application::ReportFatalError("the scene " + std::string(SceneName) + " (Scenes/" + SceneName +
                                  ".json) has no Context");
    co_return;
  }
  co_await LoadStage(*ctx, GlobalVar::StageNo, GlobalVar::LivingEnemies);
  Stage* stage = ctx->Stage.get();
  // LoadStage has already reported the fatal error, so nothing more is said here.
  if (!stage) co_return;
  co_await WaitForAds();
  PlayerUnit* player = PlayerUnit::Create();
  if (!player) {
    // An empty error text means that the template itself loaded but gave no PlayerUnit, so the
    // message names that cause instead.
    const std::string why = Resources::LastError(PlayerUnit::PrefabPath);
    Application::ReportFatalError("the player template " + std::string(PlayerUnit::PrefabPath) + " cannot be used: " +
                                  (why.empty() ? std::string("it makes no PlayerUnit") : why));
    co_return;
  }
  ctx->Player = player;
  player->Event().Add(this, &GameSceneController::OnVacuumSomething);
  stage->LocatePlayer(*player);
  _feel = std::make_unique<FeelEffects>(*player, *stage, _uiController.get());
  if (UiController* ui = _uiController.get()) {
    ui->SetCoins(GlobalVar::NumCoins);
    ui->ShowStageNo(GlobalVar::StageNo, false);
  }
  GlobalVar::InitializeForStartingStage();
  co_await Seconds(1.0f);
  // Until this request is picked up there is no current state, so nothing is stepped during the
  // loading or the one-second pause.
  _nextState = std::make_shared<States::PrepareState>(this);
}

// A layout that cannot be loaded falls back to layout 1, so a broken or missing template still
// leaves the player something to play; the cause is logged.
Routine GameSceneController::LoadStage(Context& ctx, int stageNo,
                                       std::optional<std::vector<std::string>> livingEnemies) {
  // The template's number comes from the stage number and the configured order, so it need not
  // equal the stage number shown to the player.
  const int layout = StageLayouts::LayoutNumber(stageNo, App::Libs::FirebaseHelper::GetConfig().Order);
  Stage* stage = nullptr;
  std::string problem;
  // For layout 7 this tries 7 and then 1. For layout 1 both entries are the same, and the check at
  // the end of the loop stops a second try.
  for (const int candidate : {layout, StageLayouts::FallbackLayout}) {
    const std::string path = StagePath(candidate);
    const std::shared_ptr<ResourceRequest> request = Resources::LoadAsync<Prefab>(path);
    // The request is captured by reference, which holds because the local lives in the coroutine's
    // frame while it is suspended.
    co_await Until([&request] { return request->isDone(); });
    co_await NextFrame();
    if (const std::shared_ptr<Prefab> prefab = request->asset<Prefab>()) {
      GameObject* instance = Instantiate(*prefab, _root.get(), true);
      stage = instance ? instance->GetComponent<Stage>() : nullptr;
      if (stage) break;
      // Without this the unusable instance would stay under _root beside the fallback stage.
      if (instance) Destroy(instance);
      problem = "the stage template " + path + " has no Stage component";
    } else {
      const std::string why = Resources::LastError(path);
      problem = "the stage template " + path + " cannot be loaded: " + (why.empty() ? std::string("there is no such file") : why);
    }
    Debug::LogError("GameScene: " + problem);
    if (candidate == StageLayouts::FallbackLayout) break;
  }
  if (!stage) {
    // Reached when the fallback has failed too; `problem` then describes the last template tried,
    // while earlier causes are in the log.
    Application::ReportFatalError("no stage can be played for stage " + std::to_string(stageNo) + ": " + problem);
    co_return;
  }
  co_await stage->Initialize(GlobalVar::StageNo == 1, false);
  // Applied after Initialize, to a stage that is already set up. The result stays unset when no
  // list was passed, and ShowContinuedAttemptPopup relies on that to tell a continue from a fresh
  // attempt.
  if (livingEnemies) _enemiesDown = stage->SetLivingEnemies(*livingEnemies);
  // Set last, after the stage is fully prepared; StartScene reads it back to learn whether loading
  // worked.
  ctx.Stage = stage;
}

Routine GameSceneController::WaitForAds() {
  // Unscaled time keeps the limit in real seconds even if the game's time scale is changed or
  // zero.
  const float deadline = Time::unscaledTime() + AdsReadyTimeoutSeconds;
  co_await Until([deadline] { return App::Libs::MaxSdkHelper::IsReady() || Time::unscaledTime() >= deadline; });
  // The wait also ends at the deadline, so readiness is asked again to tell the two cases apart. A
  // timeout only logs a warning and play goes on.
  if (!App::Libs::MaxSdkHelper::IsReady()) {
    Debug::LogWarning("GameScene: the ads service is not ready after " + std::to_string(AdsReadyTimeoutSeconds) +
                      " s; playing without it");
  }
}

void GameSceneController::ShowClearUI(bool perfect, std::function<void()> onNextCallback) {
  if (UiController* ui = _uiController.get()) ui->ShowClearScreen(perfect, std::move(onNextCallback));
}

void GameSceneController::ShowGameOverUI(std::function<void(bool)> onNextCallback) {
  if (UiController* ui = _uiController.get()) ui->ShowGameOverScreen(std::move(onNextCallback));
}

void GameSceneController::ShowTouchIndicator(bool show) {
  UiController* ui = _uiController.get();
  if (!ui) return;
  if (show) {
    ui->ShowTutorial(1, TutorialHandIcon::Anim::Touch);
  } else {
    ui->HideTutorial();
  }
}

// Subscribed to the same player event as FeelEffects, which handles the coins; here only an
// expander brings up a message.
void GameSceneController::OnVacuumSomething(Libs::VacuumEventKind kind) {
  UiController* ui = _uiController.get();
  if (ui && kind == Libs::VacuumEventKind::Expander) ui->ShowExpansionMessage();
}

void GameSceneController::ShowZoneClearPopup() {
  App::Libs::GameSound::Play(App::Libs::SoundIds::ZoneCleaned);
  if (UiController* ui = _uiController.get()) ui->ShowPopupMessage(28, "ZONE\nCLEANED!", 1.0f);
}

// The sound comes before the HUD check, so a wave is heard even without a HUD. Wave 2 in a stage
// of 5 zones reads "Wave 2/5"; without a stage the total is 0.
void GameSceneController::ShowWaveStartPopup(int waveNo) {
  App::Libs::GameSound::Play(App::Libs::SoundIds::WaveStart);
  UiController* ui = _uiController.get();
  if (!ui) return;
  const Context* ctx = Context::Instance();
  const Stage* stage = ctx ? ctx->Stage.get() : nullptr;
  const int zones = stage ? stage->NumZones() : 0;
  ui->ShowPopupMessage(12, TextCatalog::Format("Wave {0}/{1}", {std::to_string(waveNo), std::to_string(zones)}), 0.5f);
}

void GameSceneController::ShowContinuedAttemptPopup() {
  // Shows nothing unless LoadStage recorded a count. With 3 enemies down the first line reads "3
  // down" and a dash.
  UiController* ui = _uiController.get();
  // Two short lines at the zone popup's size, as "ZONE\nCLEANED!" is.
  if (ui && _enemiesDown) ui->ShowPopupMessage(28, TextCatalog::Format("{0} down \u2014\nkeep going", {std::to_string(*_enemiesDown)}), 1.5f);
}

void GameSceneController::WaitScreenTouched(std::function<void()> onTouchCallback) {
  if (UiController* ui = _uiController.get()) ui->WaitScreenTouched(std::move(onTouchCallback));
}

void GameSceneController::EnableSettingButton(bool enable) {
  if (UiController* ui = _uiController.get()) ui->EnableSettingButton(enable);
}

void GameSceneController::ShowStageNo(int stageNo, bool isClear) {
  if (UiController* ui = _uiController.get()) ui->ShowStageNo(stageNo, isClear);
}

// Binds the two references to the names under which the scene data supplies them; the strings must
// match that data.
void GameSceneController::Describe(TypeBuilder<GameSceneController>& t) {
  t.Field("_root", &GameSceneController::_root).Field("_uiController", &GameSceneController::_uiController);
}

}  // namespace App::GameScene::Controllers
