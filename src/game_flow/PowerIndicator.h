#pragma once
// A gauge of the armed shot's power: one segment per level, shown for a while after each change
// of power, then faded out.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "game_common/BulletPower.h"

class CanvasGroup;
class GameObject;
template <class T>
class TypeBuilder;

namespace App::GameScene::UI {

class PowerIndicator final : public Behaviour {
 public:
  // None starts the fade-out; any other power shows the gauge at that level.
  void Show(Libs::BulletPower power);

  void Start() override;
  void Update() override;
  static void Describe(TypeBuilder<PowerIndicator>& t);

 private:
  static constexpr float DisplaySeconds = 1.2f;
  static constexpr float FadeInPerSecond = 8.0f;
  static constexpr float FadeOutPerSecond = 12.0f;

  void UpdateGauge(Libs::BulletPower power);
  void SetAlpha(float alpha);

  Ref<CanvasGroup> _canvasGroup;
  std::vector<Ref<GameObject>> _values;
  Libs::BulletPower _currentPower = Libs::BulletPower::None;
  float _displayTime = 0.0f;
};

}  // namespace App::GameScene::UI
