/*
 * Maps a stage number onto one slot of a repeating row and redraws the row around it: slots before
 * it turn passed, the slot itself turns current or passed, and its label gets the number. Start
 * logs incomplete wiring without stopping, and SetCurrentStage skips empty entries, so a partly
 * wired row still draws what it has.
 */
#include "game_flow/StageInfo.h"

#include <string>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace App::GameScene::UI {

void StageInfo::Describe(TypeBuilder<StageInfo>& t) {
  t.Field("_indicatorImages", &StageInfo::_indicatorImages)
      .Field("_stageNumbers", &StageInfo::_stageNumbers)
      .Field("_indicators", &StageInfo::_indicators)
      .Field("_dots", &StageInfo::_dots)
      .Field("_passedDot", &StageInfo::_passedDot);
}

void StageInfo::Start() {
  if (_indicatorImages.size() <= static_cast<size_t>(Current)) {
    Debug::LogError("StageInfo on '" + name() + "' needs a passed and a current sprite in _indicatorImages");
  }
  if (_indicators.empty()) Debug::LogError("StageInfo on '" + name() + "' has no indicators");
}

// Null for an index the list lacks; a negative number becomes a huge size_t and fails the same
// test.
std::shared_ptr<Sprite> StageInfo::IndicatorSprite(int which) const {
  const auto index = static_cast<size_t>(which);
  return index < _indicatorImages.size() ? _indicatorImages[index] : nullptr;
}

void StageInfo::SetCurrentStage(int stageNo, bool isClear) {
  const int count = static_cast<int>(_indicators.size());
  if (count == 0) return;
  // The second modulo keeps the slot in range for stages below 1: with five indicators, stage 7
  // gives 1, while stage 0 gives -1, then 4.
  const int idx = ((stageNo - 1) % count + count) % count;
  for (int i = 0; i < count; ++i) {
    Image* indicator = _indicators[static_cast<size_t>(i)].get();
    if (!indicator) continue;
    const float scale = i == idx ? 1.0f : OtherScale;
    indicator->transform().SetLocalScale({scale, scale, 1.0f});
    if (i < idx) indicator->SetSprite(IndicatorSprite(Passed));
  }
  for (size_t i = 0; i < static_cast<size_t>(idx) && i < _dots.size(); ++i) {
    if (_dots[i]) _dots[i]->SetSprite(_passedDot);
  }
  if (Image* current = _indicators[static_cast<size_t>(idx)].get()) {
    current->SetSprite(IndicatorSprite(isClear ? Passed : Current));
  }
  for (size_t i = 0; i < _stageNumbers.size(); ++i) {
    if (_stageNumbers[i]) _stageNumbers[i]->SetText(i == static_cast<size_t>(idx) ? std::to_string(stageNo) : "");
  }
}

}  // namespace App::GameScene::UI
