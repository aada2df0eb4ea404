#pragma once
// The row of stage indicators: where the current stage lies in its group of stages, the stages
// before it shown as passed, with the stage number on the current indicator only.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Image;
class Sprite;
class Text;
template <class T>
class TypeBuilder;

namespace App::GameScene::UI {

class StageInfo final : public Behaviour {
 public:
  static constexpr int Passed = 0;
  static constexpr int Current = 1;

  // Indicators and dots after the current one keep the sprites they have.
  void SetCurrentStage(int stageNo, bool isClear);

  void Start() override;
  static void Describe(TypeBuilder<StageInfo>& t);

 private:
  static constexpr float OtherScale = 0.7f;

  std::shared_ptr<Sprite> IndicatorSprite(int which) const;

  std::vector<std::shared_ptr<Sprite>> _indicatorImages;
  std::vector<Ref<Text>> _stageNumbers;
  std::vector<Ref<Image>> _indicators;
  std::vector<Ref<Image>> _dots;
  std::shared_ptr<Sprite> _passedDot;
};

}  // namespace App::GameScene::UI
