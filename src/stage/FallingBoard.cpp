/*
 * Turns a runner's step onto the trigger volume into a delayed fall. Trigger events feed two
 * things: the runner starts the tremble routine, while enemies are kept in a list for as long as
 * they stand there. When the routine's time is used up it calls Fall, which releases those enemies
 * from navigation, hands the board to physics and finally tells the listeners.
 */
#include "stage/FallingBoard.h"

#include <algorithm>

#include "enemies/Enemy.h"
#include "game_common/ConstValue.h"
#include "game_common/GameSound.h"
#include "game_common/SoundIds.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace App::GameScene::Entities {

using App::Libs::ConstValue;

namespace {
constexpr const char* kMaskLayerName = "NoCollisionToPlayerAndEnemy";
}

int FallingBoard::MaskLayer = -1;

void FallingBoard::Start() {
  // The layer is static, so one lookup serves every board. While it is still -1, the next board to
  // start looks again.
  if (MaskLayer == -1) MaskLayer = LayerMask::NameToLayer(kMaskLayerName);
}

// Each entry of the runner starts a tremble of its own; the first to run out drops the board.
void FallingBoard::OnTriggerEnter(Collider& other) {
  if (other.CompareTag(ConstValue::Tags::PlayerUnit)) {
    StartRoutine(DoFallingDown());
  } else if (other.CompareTag(ConstValue::Tags::Enemy)) {
    auto* enemy = other.GetComponent<Enemy>();
    // An enemy reported twice is stored once, so Fall handles it once.
    if (enemy && std::find(_enemies.begin(), _enemies.end(), enemy) == _enemies.end()) _enemies.emplace_back(enemy);
  }
}

void FallingBoard::OnTriggerExit(Collider& other) {
  if (!other.CompareTag(ConstValue::Tags::Enemy)) return;
  // The raw pointer is wrapped in a Ref only to compare it with the stored ones; erasing an enemy
  // that is not listed changes nothing.
  if (auto* enemy = other.GetComponent<Enemy>()) std::erase(_enemies, Ref<Enemy>(enemy));
}

// Five frames per cycle: tilt, tilt twice as far, tilt back, level, turn the other way.
Routine FallingBoard::DoFallingDown() {
  App::Libs::GameSound::Play(App::Libs::SoundIds::BoardCrack);
  float remaining = TrembleTime;
  float sign = 1.0f;
  while (true) {
    Transform* shaken = _collider ? &_collider->transform() : &transform();
    // Both angles share the sign, so the board leans to opposite sides in alternate cycles. With
    // rx = 2 the x tilt runs 2, 4, 2, 0, and the next cycle, with its own random size, runs
    // negative.
    const float rx = Random::Range(1.0f, 2.5f) * sign;
    const float ry = Random::Range(1.0f, 2.5f) * sign;
    shaken->SetLocalRotation(EulerAngles::ToQuaternion({rx, ry, 0.0f}));
    co_await NextFrame();
    shaken->SetLocalRotation(EulerAngles::ToQuaternion({2.0f * rx, 2.0f * ry, 0.0f}));
    co_await NextFrame();
    shaken->SetLocalRotation(EulerAngles::ToQuaternion({rx, ry, 0.0f}));
    co_await NextFrame();
    // glm::quat takes w first, so this is the identity: the part ends each cycle level, and the
    // board is level when it falls.
    shaken->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    co_await NextFrame();
    sign = -sign;
    co_await NextFrame();
    // Only the fifth frame's time is subtracted, which stretches the tremble fivefold. At 60
    // frames per second 0.3 s lasts about 18 cycles, or 90 frames, which is 1.5 s.
    remaining -= Time::deltaTime();
    if (remaining <= 0.0f) break;
  }
  Fall();
}

void FallingBoard::Fall() {
  _hasFallen = true;
  for (const Ref<Enemy>& enemy : _enemies) {
    if (enemy) enemy->DisableNavigation();
  }
  const float torqueX = Random::Range(3.0f, 10.0f);
  if (_trigger) _trigger->SetEnabled(false);
  if (_rigidbody) {
    // A kinematic body does not respond to torque, so this has to come before AddTorque.
    _rigidbody->SetIsKinematic(false);
    _rigidbody->AddTorque({torqueX, 0.0f, 3.0f}, ForceMode::Force);
  }
  if (_collider) {
    _collider->SetEnabled(false);
    _collider->gameObject().SetLayer(MaskLayer);
  }
  // Raised last, because the stage's listener rebuilds the navigation mesh during this call: by
  // now the solid collider is off and HasFallen() is true.
  _onStartFallingEvent.Invoke();
}

void FallingBoard::Describe(TypeBuilder<FallingBoard>& t) {
  t.Field("_trigger", &FallingBoard::_trigger)
      .Field("_rigidbody", &FallingBoard::_rigidbody)
      .Field("_collider", &FallingBoard::_collider);
}

}  // namespace App::GameScene::Entities
