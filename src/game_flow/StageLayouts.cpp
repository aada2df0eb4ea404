/*
 * Maps a stage number to a layout number through the configured order. The debug stage bypasses
 * the order, and the fallbacks are tried from a missing order to an empty one to a short one, so
 * the final lookup is in range.
 */
#include "game_flow/StageLayouts.h"

#include <algorithm>
#include <string>

#include "game_common/ConstValue.h"
#include "services/StageOrder.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"

namespace App::GameScene::Controllers {

using App::Libs::ConstValue;
using App::Scripts::GameScene::Libs::StageOrder;

int StageLayouts::LayoutNumber(int stageNo, std::shared_ptr<const StageOrder> order) {
  if (stageNo == ConstValue::DebugStage) return ConstValue::DebugStage;
  if (!order) {
    Debug::LogError(std::string("No stage order was configured; playing ") + DefaultOrderPath);
    order = Resources::Load<StageOrder>(DefaultOrderPath);
  }
  if (!order || order->Order.empty()) {
    Debug::LogError("The stage order has no entries; playing layout " + std::to_string(FallbackLayout));
    return FallbackLayout;
  }
  const int clamped = std::clamp(stageNo, 1, ConstValue::MaxStageNo);
  // Stage 1 gives index 0, stage 20 gives 19 and stage 21 starts over at 0. The clamp before it
  // keeps a zero or negative stage from giving a negative index.
  int index = (clamped - 1) % ConstValue::NumStageData;
  const int size = static_cast<int>(order->Order.size());
  if (index >= size) {
    Debug::LogError("The stage order has " + std::to_string(size) + " entries instead of " +
                    std::to_string(ConstValue::NumStageData) + "; stage " + std::to_string(stageNo) +
                    " repeats over them");
    // With 15 entries, stage 18 has index 17 and plays entry 17 % 15 = 2.
    index %= size;
  }
  return order->Order[static_cast<size_t>(index)];
}

}  // namespace App::GameScene::Controllers
