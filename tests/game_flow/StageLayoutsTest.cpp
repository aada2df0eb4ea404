/*
 * Checks how a stage number picks a layout number from a StageOrder asset, and what comes out when
 * the order is missing, short or empty. The fallbacks still return a layout, but each reports an
 * error that TestRuntime collects.
 */
#include <gtest/gtest.h>

#include "game_flow/GameFlowTypes.h"
#include "game_flow/StageLayouts.h"
#include "services/StageOrder.h"
#include "platform/assets/Resources.h"
#include "platform/testing/TestRuntime.h"

namespace {

using App::GameScene::Controllers::StageLayouts;
using App::Scripts::GameScene::Libs::StageOrder;

class StageLayoutsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGameFlowTypes(); }
  static std::shared_ptr<StageOrder> OrderOf(std::vector<int> entries) {
    auto order = std::make_shared<StageOrder>();
    order->Order = std::move(entries);
    return order;
  }
  TestRuntime test{NOZZLE_ASSETS_DIR};
};

TEST_F(StageLayoutsTest, StageNumbersRepeatOverTwentyEntriesAndTheDebugStageHasItsOwn) {
  const auto order = Resources::Load<StageOrder>("Confs/StageOrderA");
  ASSERT_TRUE(order);
  ASSERT_EQ(order->Order.size(), 20u);
  ASSERT_TRUE(Resources::Load<StageOrder>("Confs/StageOrderB"));
  struct Case {
    int stageNo;
    size_t entry;
  };
  // The entry is (stage - 1) modulo 20: stage 41 gives 40 % 20 = 0 and stage 999 gives 998 % 20 =
  // 18. Stage 0 lands where stage 1 does, and 99999 where stage 1000 does, not on its own
  // remainder of 18.
  for (const Case& c : {Case{1, 0}, Case{20, 19}, Case{21, 0}, Case{41, 0}, Case{999, 18}, Case{1000, 19},
                        Case{0, 0}, Case{99999, 19}}) {
    EXPECT_EQ(StageLayouts::LayoutNumber(c.stageNo, order), order->Order[c.entry]) << "stage " << c.stageNo;
  }
  EXPECT_EQ(StageLayouts::LayoutNumber(9999, order), 9999);
  EXPECT_TRUE(test.errors().empty());
}

TEST_F(StageLayoutsTest, BrokenOrdersFallBackToSomethingPlayableAndSaySo) {
  const auto defaultOrder = Resources::Load<StageOrder>("Confs/StageOrderA");
  EXPECT_EQ(StageLayouts::LayoutNumber(3, nullptr), defaultOrder->Order[2]);
  // (8 - 1) % 3 = 1, which is the 6.
  EXPECT_EQ(StageLayouts::LayoutNumber(8, OrderOf({5, 6, 7})), 6);  // entry 7 of a 3-entry order
  EXPECT_EQ(StageLayouts::LayoutNumber(8, OrderOf({})), StageLayouts::FallbackLayout);
  EXPECT_EQ(test.errors().size(), 3u);
}

}  // namespace
