/*
 * Debris is made by Create, which clones the template and passes the copy to Initialize to be
 * placed and to have its child rigidbodies, life time and force stored. Start pushes the collected
 * bodies, so Initialize has to come first: until then the list is empty and the force is zero.
 * Update runs the life time down and destroys the object.
 */
#include "props/Garbage.h"

#include <algorithm>

#include "platform/assets/Instantiate.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

namespace App::GameScene::Entities {

namespace {
glm::vec3 RandomVector(float min, float max) {
  return {Random::Range(min, max), Random::Range(min, max), Random::Range(min, max)};
}
}  // namespace

void Garbage::Initialize(const glm::vec3& position, const glm::vec3& scale, float lifeTime, float force) {
  transform().SetPosition(position);
  transform().SetLocalScale(scale);
  _restOfLifeTime = lifeTime;
  _rigidbodies.clear();
  for (Rigidbody* body : GetComponentsInChildren<Rigidbody>()) _rigidbodies.emplace_back(body);
  _maxForce = force;
}

Garbage* Garbage::Create(const std::shared_ptr<Prefab>& prefab, const glm::vec3& position, const glm::vec3& scale,
                         float lifeTime, float force) {
  if (!prefab) {
    Debug::LogError("Debris has no template: nothing is thrown");
    return nullptr;
  }
  GameObject* object = Instantiate(*prefab);
  auto* garbage = object->GetComponent<Garbage>();
  if (!garbage) {
    Debug::LogError("Debris template '" + prefab->path() + "' carries no Garbage");
    // The copy already exists by now, so it is removed before null is returned.
    Destroy(object);
    return nullptr;
  }
  garbage->Initialize(position, scale, lifeTime, force);
  return garbage;
}

// Continuous forces, not impulses: they act for one physics step.
void Garbage::Start() {
  for (const Ref<Rigidbody>& body : _rigidbodies) {
    if (!body) continue;
    body->AddForce(RandomVector(-_maxForce, _maxForce), ForceMode::Force);
    // Unlike the push, the spin ignores _maxForce, and no axis of it is negative.
    body->AddTorque(RandomVector(0.0f, 360.0f), ForceMode::Force);
  }
}

void Garbage::Update() {
  // Clamped, so 0.01 s left minus a 0.02 s frame gives 0 and not -0.01.
  _restOfLifeTime = std::max(0.0f, _restOfLifeTime - Time::deltaTime());
  if (_restOfLifeTime <= 0.0f) Destroy(&gameObject());
}

}  // namespace App::GameScene::Entities
