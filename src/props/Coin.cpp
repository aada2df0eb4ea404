#include "props/Coin.h"

#include <algorithm>

#include <glm/trigonometric.hpp>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Time.h"

namespace App::GameScene::Entities {

namespace {
constexpr float kGrowRate = 2.0f;  // of full size per second
}

// Per frame, not per second: the spin is part of the coin's look, not of the play.
void Coin::UpdateInner() {
  const glm::quat spin = glm::angleAxis(glm::radians(SpinDegreesPerFrame), glm::vec3(0.0f, 1.0f, 0.0f));
  transform().SetLocalRotation(transform().localRotation() * spin);
}

void Coin::Activate() {
  transform().SetLocalScale(glm::vec3(0.0f));
  gameObject().SetActive(true);
  StartRoutine(DoGrow());
}

void Coin::Deactivate() { gameObject().SetActive(false); }

Routine Coin::DoGrow() {
  float rate = 0.0f;
  while (rate < 1.0f) {
    co_await NextFrame();
    rate = std::min(1.0f, rate + Time::deltaTime() * kGrowRate);
    transform().SetLocalScale(glm::vec3(rate));
  }
}

void Coin::Describe(TypeBuilder<Coin>& t) { t.Inherit<Obstacle>(); }

}  // namespace App::GameScene::Entities
