/*
 * Turns the runner's first entry into one push event, then shuts the trigger and sinks the button.
 */
#include "props/GimmickSwitch.h"

#include "game_common/ConstValue.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"

namespace App::GameScene::Entities {

using App::Libs::ConstValue;

// The trigger goes off with the first press, so a second run over it presses nothing.
void GimmickSwitch::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag(ConstValue::Tags::PlayerUnit)) return;
  // The collider's enabled state is the record of the press; no separate flag is kept.
  if (_collider && !_collider->enabled()) return;
  _onPushEvent.Invoke();
  if (_collider) _collider->SetEnabled(false);
  if (Transform* button = _buttonModel.get()) {
    // Eases the button's local height from its present value to 0 over 0.2 s, leaving x and z as
    // they are.
    Tween::To(
        this, [button] { return button->localPosition().y; },
        [button](float y) {
          glm::vec3 p = button->localPosition();
          p.y = y;
          button->SetLocalPosition(p);
        },
        0.0f, PressSeconds);
  }
}

void GimmickSwitch::Describe(TypeBuilder<GimmickSwitch>& t) {
  t.Field("_onPushEvent", &GimmickSwitch::_onPushEvent)
      .Field("_collider", &GimmickSwitch::_collider)
      .Field("_buttonModel", &GimmickSwitch::_buttonModel);
}

}  // namespace App::GameScene::Entities
