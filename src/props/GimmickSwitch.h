#pragma once
// A floor switch. The runner running over it presses it once: OnPush() fires for the contraptions
// wired to it in the layout, and the button sinks into the floor. Nothing else presses it.
#include "platform/assets/WiredEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Collider;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class GimmickSwitch final : public Behaviour {
 public:
  static constexpr float PressSeconds = 0.2f;

  WiredEvent<>& OnPush() { return _onPushEvent; }

  void OnTriggerEnter(Collider& other) override;

  static void Describe(TypeBuilder<GimmickSwitch>& t);

 private:
  WiredEvent<> _onPushEvent;
  Ref<Collider> _collider;
  Ref<Transform> _buttonModel;
};

}  // namespace App::GameScene::Entities
