/*
 * Decides how a wall answers shots and runners. A bullet entering the trigger either bounces back
 * or breaks the wall, and a colliding runner is pushed away; once broken, the wall ignores both.
 */
#include "props/Barricade.h"

#include <glm/geometric.hpp>

#include "game_common/ConstValue.h"
#include "game_common/GameSound.h"
#include "game_common/IBullet.h"
#include "game_common/IRunner.h"
#include "game_common/SoundIds.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace App::GameScene::Entities {

using App::Libs::ConstValue;

void Barricade::OnTriggerEnter(Collider& other) {
  if (_isBroken || !other.CompareTag(ConstValue::Tags::Bullet)) return;
  IBullet* bullet = other.gameObject().GetComponentInParent<IBullet>();
  if (!bullet) return;
  // A shot of exactly the needed power breaks the wall.
  if (bullet->Power() < _breakPower) {
    bullet->AddReverseImpact();
    return;
  }
  Break();
}

// Pushed back along the wall's normal, toward the side the runner came from.
void Barricade::OnCollisionEnter(Collision& collision) {
  if (_isBroken || !collision.gameObject().CompareTag(ConstValue::Tags::PlayerUnit)) return;
  auto* runner = collision.gameObject().GetComponent<IRunner>();
  if (!runner) return;
  const glm::vec3 normal = transform().forward();
  // With the normal along +Z, the wall at z 10 and a runner at z 8, the dot product is -2, so the
  // push goes toward -Z. A runner exactly in the wall's plane is pushed along +Z.
  const float side = glm::dot(runner->RunnerTransform().position() - transform().position(), normal) < 0.0f ? -1.0f : 1.0f;
  runner->AddImpact(normal * side * _knockBack);
}

void Barricade::Break() {
  _isBroken = true;
  App::Libs::GameSound::Play(App::Libs::SoundIds::TowerBreak);
  gameObject().SetActive(false);
}

void Barricade::Describe(TypeBuilder<Barricade>& t) {
  t.Field("_breakPower", &Barricade::_breakPower).Field("_knockBack", &Barricade::_knockBack);
}

}  // namespace App::GameScene::Entities
