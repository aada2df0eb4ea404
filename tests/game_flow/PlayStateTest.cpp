#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "StepWatch.h"
#include "enemies/Enemy.h"
#include "foundation/SoundManager.h"
#include "game_flow/GameState.h"
#include "game_common/GlobalVar.h"
#include "game_common/SoundIds.h"
#include "game_flow/UiController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "services/SettingController.h"
#include "stage/StageZone.h"
#include "ui_toolkit/ScreenFader.h"

namespace {

using App::GameScene::Controllers::UiController;
using App::GameScene::Controllers::States::GameState;
using App::GameScene::Entities::Enemy;
using App::GameScene::Libs::GlobalVar;
using App::GameScene::Libs::StageEventKind;
using App::GameScene::Libs::StageZones::StageZone;

// The popups as they open, by the physics step: each opening plays its sting, which starts (or
// restarts) an effect channel.
class PopupLog {
 public:
  struct Opening {
    int step;
    std::string message;
  };

  PopupLog() { Changed(); }

  void Sample(int step) {
    for (int i = 0; i < Changed(); ++i) openings.push_back({step, Message()});
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> messages;
    for (const Opening& o : openings) messages.push_back(o.message);
    return messages;
  }

  std::vector<Opening> openings;

 private:
  // How many sting channels started since the last look.
  int Changed() {
    int started = 0;
    for (const auto& channel : Quillbase::Sounds::SoundManager::Instance().GetChannels()) {
      const std::string id = channel->EntityId().value_or("");
      if (id != App::Libs::SoundIds::ZoneCleaned && id != App::Libs::SoundIds::WaveStart) continue;
      auto [seen, isNew] = _starts.try_emplace(channel->Id(), channel->StartTime());
      if (isNew || seen->second != channel->StartTime()) ++started;
      seen->second = channel->StartTime();
    }
    return started;
  }
  static std::string Message() {
    const auto* ui = FindObjectOfType<UiController>();
    const Transform* message = ui ? ui->transform().Find("PopupWindow/Window/Message") : nullptr;
    return message ? message->gameObject().GetComponent<Text>()->text() : std::string();
  }

  std::map<int, float> _starts;
};

// The play state on the real game scene: the popups it turns stage events into, and the HUD's
// setting button it switches off.
class PlayStateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GameSceneFixture::RegisterTypes(); }
  void SetUp() override {
    GlobalVar::Score = 0;
    GlobalVar::NumCoins = 0;
    GlobalVar::LivingEnemies.reset();
  }

  StageZone& Zone(const std::string& name) const {
    return *game.stage()->transform().Find("Zones/" + name)->gameObject().GetComponent<StageZone>();
  }
  static void KillAll(StageZone& zone) {
    for (const Ref<Enemy>& enemy : zone.Enemies()) {
      if (enemy) enemy->RemoveSelf();
    }
  }
  // Logs the popups from now on, step by step.
  PopupLog& Popups() {
    StepWatch& watch = *GameObject::Create("StepWatch")->AddComponent<StepWatch>();
    watch.onStep = [this](int step) { popups.Sample(step); };
    return popups;
  }
  int StepOfPlay() const { return playStep; }
  // TouchToStart, noting the step in which play began.
  bool StartPlayWatched() {
    StepWatch& watch = *GameObject::Create("PlayWatch")->AddComponent<StepWatch>();
    watch.onStep = [this](int step) {
      if (playStep < 0 && dynamic_cast<GameState*>(game.controller()->CurrentState())) playStep = step;
    };
    return game.TouchToStart();
  }
  static bool SettingsOpen() { return FindObjectOfType<App::Settings::SettingController>() != nullptr; }

  mutable GameSceneFixture game;
  PopupLog popups;
  int playStep = -1;
};

// Stage 3: an ordinary zone, then two waves. Its clearing is shown, each wave as it starts, a
// wave's clearing only when it is the last zone.
TEST_F(PlayStateTest, AWaveStageShowsTheFirstZonesClearingEachWaveAndTheLastClearing) {
  ASSERT_TRUE(game.Play(3));
  ASSERT_TRUE(game.TouchToStart());
  PopupLog& log = Popups();
  for (const char* zone : {"Zone1", "Wave1", "Wave2"}) {
    KillAll(Zone(zone));
    game.test.RunSeconds(1.0f);  // the next zone wakes 0.3 s after
  }
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{"ZONE\nCLEANED!", "Wave 2/3", "Wave 3/3", "ZONE\nCLEANED!"}));
  EXPECT_TRUE(game.stage()->DidClearAllZone());
}

// Stage 1's two zones cleared at once: the stage holds one pending event, shown once.
TEST_F(PlayStateTest, TwoStageEventsRaisedBeforeOnePollOpenOnePopup) {
  ASSERT_TRUE(game.Play(1));
  ASSERT_TRUE(game.TouchToStart());
  game.test.RunSeconds(0.5f);
  PopupLog& log = Popups();
  KillAll(Zone("Zone1"));
  KillAll(Zone("Zone2"));
  ASSERT_TRUE(Zone("Zone1").IsClear() && Zone("Zone2").IsClear());
  game.test.RunSeconds(1.5f);
  ASSERT_EQ(log.openings.size(), 1u) << "opened in steps " << (log.openings.empty() ? -1 : log.openings.back().step);
  EXPECT_EQ(log.openings[0].message, "ZONE\nCLEANED!");
}

// A continue that finds every enemy dead: the stage's zones are all clear as it loads, and the
// play state shows that pending event in its very first step.
TEST_F(PlayStateTest, AnEventPendingWhenPlayBeginsIsShownInPlaysFirstStep) {
  GlobalVar::LivingEnemies = std::vector<std::string>{};
  ASSERT_TRUE(game.Play(1));
  ASSERT_TRUE(game.test.RunUntil([&] { return Quillbox::UserInterfaces::ScreenFader::IsUnfold(); }, 2.0f));
  EXPECT_EQ(game.stage()->EventKind(), StageEventKind::ClearStageZone) << "kept through the preparation";
  PopupLog& log = Popups();
  ASSERT_TRUE(StartPlayWatched());
  game.test.RunFrames(2);
  ASSERT_EQ(log.openings.size(), 1u);
  EXPECT_EQ(log.openings[0].step, StepOfPlay());
  EXPECT_EQ(log.openings[0].message, "ZONE\nCLEANED!");
}

// The gear opens the settings before the first touch; once play has begun it takes no tap.
TEST_F(PlayStateTest, TheSettingButtonWorksBeforeTheFirstTouchAndNotInPlay) {
  ASSERT_TRUE(game.Play(1));
  ASSERT_TRUE(game.test.RunUntil([&] { return Quillbox::UserInterfaces::ScreenFader::IsUnfold(); }, 2.0f));
  ASSERT_TRUE(game.Tap("SettingButton"));
  game.test.RunSeconds(0.3f);
  ASSERT_TRUE(SettingsOpen());
  EXPECT_FALSE(dynamic_cast<GameState*>(game.controller()->CurrentState())) << "the gear's tap starts nothing";
  game.test.Tap({270, 110});  // outside the panel, above the banner
  game.test.RunSeconds(0.3f);
  ASSERT_FALSE(SettingsOpen());

  ASSERT_TRUE(game.TouchToStart());
  game.test.RunSeconds(0.6f);  // past the button's throttle
  ASSERT_TRUE(game.Tap("SettingButton"));
  game.test.RunSeconds(0.3f);
  EXPECT_FALSE(SettingsOpen());
}

}  // namespace
