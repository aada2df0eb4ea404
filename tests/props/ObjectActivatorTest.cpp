/*
 * Checks an activator that hides the objects beneath it at the start and shows them after its zone
 * has been cleared. BuildCourse wires a zone to an activator holding three coins, and the tests
 * raise zone events and count the coins that are visible. Each course needs one frame before any
 * event, since the activator hides its coins when it starts. The timing test walks through the
 * delay and the growth frame by frame, and the others settle which coins the activator may touch.
 */
#include <vector>

#include "PropScenario.h"
#include "props/Coin.h"

namespace {

using App::GameScene::Entities::Coin;
using App::GameScene::Libs::StageZones::ZoneEventKind;

class ObjectActivatorTest : public PropScenario {
 protected:
  // A zone wired in data to an activator with three coins beneath it, one of them nested deeper.
  void BuildCourse(float delay) {
    const auto coin = [](const char* name, float x) {
      return nlohmann::json{
          {"prefab", "Prefabs/Props/Coin"}, {"name", name}, {"transform", {{"position", {x, 0.0f, 8.0f}}}}};
    };
    GameObject* course = BuildWiredCourse(
        "@Coins:ObjectActivator",
        {{"name", "Coins"},
         {"components", {{{"type", "ObjectActivator"}, {"_deplay", delay}, {"_stageBlocks", {"@Zone:StageZone"}}}}},
         {"children",
          {coin("Coin1", -1.0f), coin("Coin2", 1.0f), {{"name", "Row"}, {"children", {coin("Coin3", 0.0f)}}}}}});
    ASSERT_NE(course, nullptr);
    // The argument asks for inactive coins too, so the list is complete whatever their state; the
    // coin under Row is found through its parent.
    coins = course->GetComponentsInChildren<Coin>(true);
    ASSERT_EQ(coins.size(), 3u);
  }

  int ShownCoins() const {
    int shown = 0;
    // Active in the hierarchy is the test here, so a coin under a hidden parent does not count as
    // shown.
    for (const Coin* coin : coins) shown += coin->gameObject().activeInHierarchy() ? 1 : 0;
    return shown;
  }

  std::vector<Coin*> coins;
};

// Coins appear `delay` after the zone is cleared, at scale 0, and are full size 0.5 s after that.
TEST_F(ObjectActivatorTest, CoinsAppearAfterTheDelayAndGrowInHalfASecond) {
  struct Case {
    float delay;
    int waitFrames;  // 1/40 s each
  };
  // The first case waits 1.5 s / 0.025 s = 60 frames. With no delay the coins must be out as soon
  // as the event has been raised, before another frame runs.
  const Case cases[] = {{1.5f, 60}, {0.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    BuildCourse(c.delay);
    test.RunFrames(1);
    EXPECT_EQ(ShownCoins(), 0) << "hidden when the stage starts";
    Raise(ZoneEventKind::OnStart);
    Raise(ZoneEventKind::OnActivate);
    test.RunSeconds(2.0f);
    EXPECT_EQ(ShownCoins(), 0) << "only a cleared zone counts";

    Raise(ZoneEventKind::OnDeactivate);
    if (c.waitFrames > 0) {
      // After 59 frames nothing may show yet; the 60th brings all three.
      test.RunFrames(c.waitFrames - 1);
      EXPECT_EQ(ShownCoins(), 0);
      test.RunFrames(1);
    }
    EXPECT_EQ(ShownCoins(), 3);
    for (const Coin* coin : coins) EXPECT_EQ(coin->transform().localScale(), glm::vec3(0.0f));
    // Growth is linear over 20 frames, so after 19 of them the scale is 19 / 20 = 0.95.
    test.RunFrames(19);
    for (const Coin* coin : coins) EXPECT_NEAR(coin->transform().localScale().x, 0.95f, 1e-5f);
    test.RunFrames(1);
    for (const Coin* coin : coins) EXPECT_NEAR(coin->transform().localScale().x, 1.0f, 1e-5f) << "after 0.5 s";
    test.RunFrames(2);
    for (const Coin* coin : coins) {
      // Two frames later the scale must be exactly 1, without the rounding allowed above, and must
      // not have grown past it.
      EXPECT_EQ(coin->transform().localScale(), glm::vec3(1.0f));
      EXPECT_TRUE(coin->IsAlive());
    }
    // Clears the coins away before the next case builds a course with the same names.
    for (Coin* coin : coins) Destroy(&coin->gameObject());
  }
}

TEST_F(ObjectActivatorTest, ASecondClearedZoneFindsNothingLeftToShow) {
  BuildCourse(0.0f);
  test.RunFrames(1);
  Raise(ZoneEventKind::OnDeactivate);
  EXPECT_EQ(ShownCoins(), 3);
  // Takes one coin away after it was shown; the second clearing must not bring it back, so the
  // count stays at 2.
  coins[0]->Deactivate();
  EXPECT_EQ(ShownCoins(), 2);
  Raise(ZoneEventKind::OnDeactivate);
  test.RunSeconds(1.0f);
  EXPECT_EQ(ShownCoins(), 2);
}

// It hides and later shows what is active beneath it when it starts, and nothing else.
TEST_F(ObjectActivatorTest, OnlyTheObjectsActiveBeneathItWhenItStartsAreItsBusiness) {
  BuildCourse(0.0f);
  Coin* sleeping = coins[2];
  // This has to come before the first frame, because the activator collects its objects when it
  // starts.
  sleeping->gameObject().SetActive(false);  // an inactive coin beneath it is not collected
  auto* elsewhere = Spawn("Coin", {0.0f, 0.0f, 3.0f});  // runs the frame in which the activator starts
  ASSERT_NE(elsewhere, nullptr);
  EXPECT_EQ(ShownCoins(), 0);
  EXPECT_TRUE(elsewhere->gameObject().activeSelf()) << "a coin outside it is not hidden";
  Raise(ZoneEventKind::OnDeactivate);
  test.RunSeconds(1.0f);
  EXPECT_TRUE(coins[0]->gameObject().activeSelf());
  EXPECT_TRUE(coins[1]->gameObject().activeSelf());
  EXPECT_FALSE(sleeping->gameObject().activeSelf()) << "never collected, so never shown";
}

TEST_F(ObjectActivatorTest, AnActivatorWithNothingBeneathItShowsNothingWhenItsZoneIsCleared) {
  GameObject* course = BuildWiredCourse("@Empty:ObjectActivator",
                                         {{"name", "Empty"}, {"components", {{{"type", "ObjectActivator"}, {"_deplay", 0.5f}}}}});
  ASSERT_NE(course, nullptr);
  // Spawn hands back the general prop type, and the cast gives access to the coin's own
  // Deactivate.
  Coin* hidden = dynamic_cast<Coin*>(Spawn("Coin", {0.0f, 0.0f, 3.0f}));
  ASSERT_NE(hidden, nullptr);
  hidden->Deactivate();
  Raise(ZoneEventKind::OnDeactivate);
  test.RunSeconds(1.0f);
  EXPECT_FALSE(hidden->gameObject().activeSelf()) << "a coin it does not hold stays hidden";
}

}  // namespace
