#include "props/ParticleEffect.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace App::Libs {

namespace {
constexpr float kLift = 0.5f;
}

void ParticleEffect::Play(const glm::vec3& pos) {
  for (const Ref<ParticleSystem>& particles : _particles) {
    if (particles) particles->transform().SetPosition({pos.x, pos.y + kLift, pos.z});
  }
  Play();
}

void ParticleEffect::Play() {
  for (const Ref<ParticleSystem>& particles : _particles) {
    if (particles) particles->Emit(_emitCount);
  }
}

// Data-wired events carry no position, so only the burst in place is callable from data.
void ParticleEffect::Describe(TypeBuilder<ParticleEffect>& t) {
  t.Field("_particles", &ParticleEffect::_particles)
      .Field("_emitCount", &ParticleEffect::_emitCount)
      .Method("Play", static_cast<void (ParticleEffect::*)()>(&ParticleEffect::Play));
}

}  // namespace App::Libs
