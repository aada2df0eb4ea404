#pragma once
// Bursts a set of particle systems at once. Nothing in code calls it: layouts wire Play to their
// events.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class ParticleSystem;
template <class T>
class TypeBuilder;

namespace App::Libs {

class ParticleEffect final : public Behaviour {
 public:
  // Moves every system to half a unit above `pos`, then bursts it.
  void Play(const glm::vec3& pos);
  // Bursts every system where it stands.
  void Play();

  static void Describe(TypeBuilder<ParticleEffect>& t);

 private:
  std::vector<Ref<ParticleSystem>> _particles;
  int _emitCount = 1;
};

}  // namespace App::Libs
