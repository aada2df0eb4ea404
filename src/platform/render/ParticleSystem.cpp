/*
 * Runs a particle effect step by step, with random numbers of its own. Simulate first ages, moves
 * and removes the live particles and then adds those that have come due, so a new particle first
 * moves in the following step. Timed and manual emission both end in EmitOne, which enforces the
 * particle cap and samples the shape. While _emitting is set, time produces particles; _playing
 * outlasts it until the last particle of a finished run has died, unless Stop ends both at once.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"

namespace {
constexpr float kTimeSlack = 1e-4f;

uint64_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

// Effects draw from their own generator: adding a particle system must not shift the game's
// seeded random sequence, and the instance number keeps a run repeatable.
void ParticleSystem::Awake() {
  // Zero stands for "not seeded yet". RandomValue makes the same test, which covers an Emit that
  // comes before Awake.
  if (_random == 0) _random = GetInstanceID();
}

void ParticleSystem::OnEnable() {
  if (_playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

void ParticleSystem::Play() {
  // A call during emission changes nothing. Once emission has ended, Play restarts the clock and
  // keeps the particles that are still alive.
  if (_playing && _emitting) return;
  _playing = true;
  _emitting = true;
  _time = 0.0f;
  _emitDebt = 0.0f;
}

void ParticleSystem::Stop() {
  _playing = false;
  _emitting = false;
}

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne(nullptr, true);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
  for (int i = 0; i < count; ++i) EmitOne(&params.position, params.applyShapeToPosition);
}

void ParticleSystem::SetStartSize(float min, float max) {
  _startSizeMin = std::min(min, max);
  _startSizeMax = std::max(min, max);
}

void ParticleSystem::SetMaxParticles(int count) {
  _maxParticles = std::max(0, count);
  // New particles go in at the back and expired ones are erased without reordering, so lowering
  // the cap drops the youngest.
  if (_particles.size() > static_cast<size_t>(_maxParticles)) _particles.resize(static_cast<size_t>(_maxParticles));
}

void ParticleSystem::SetShape(ParticleShape shape, float radius, float angleDegrees, const glm::vec3& boxSize) {
  _shape = shape;
  _radius = std::max(0.0f, radius);
  _angle = std::clamp(angleDegrees, 0.0f, 90.0f);
  _boxSize = boxSize;
}

glm::vec4 ParticleSystem::ColorOf(const Particle& particle) const {
  glm::vec4 color = _startColor;
  // At age 0.5 of a 2 s lifetime the alpha is multiplied by 0.75. The lifetime test keeps a zero
  // out of the division.
  if (_fadeOut && particle.lifetime > 0.0f) color.a *= std::clamp(1.0f - particle.age / particle.lifetime, 0.0f, 1.0f);
  return color;
}

float ParticleSystem::RandomValue() {
  if (_random == 0) _random = GetInstanceID();
  // The top 24 bits fit a float exactly, so the result runs from 0 up to, but not including, 1.
  return static_cast<float>(SplitMix(_random) >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::ShapeSample(glm::vec3& position, glm::vec3& direction) {
  const float twoPi = glm::two_pi<float>();
  switch (_shape) {
    case ParticleShape::Sphere: {
      // A uniform z and a uniform angle spread the directions evenly over the sphere. The cube
      // root below does the same for the volume; a plain random factor would crowd the centre.
      const float z = 2.0f * RandomValue() - 1.0f;
      const float phi = twoPi * RandomValue();
      const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
      direction = {ring * std::cos(phi), ring * std::sin(phi), z};
      position = direction * (_radius * std::cbrt(RandomValue()));
      return;
    }
    case ParticleShape::Cone: {
      // Particles further out on the base disc lean further out, up to the cone's angle.
      const float reach = std::sqrt(RandomValue());
      const float phi = twoPi * RandomValue();
      // With a 25 degree cone, a particle halfway out (reach 0.5) leans 12.5 degrees. The square
      // root in reach keeps the disc evenly covered.
      const float tilt = glm::radians(_angle) * reach;
      position = {reach * _radius * std::cos(phi), reach * _radius * std::sin(phi), 0.0f};
      direction = {std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt)};
      return;
    }
    case ParticleShape::Box:
      position = glm::vec3(RandomValue() - 0.5f, RandomValue() - 0.5f, RandomValue() - 0.5f) * _boxSize;
      direction = {0.0f, 0.0f, 1.0f};
      return;
  }
}

void ParticleSystem::EmitOne(const glm::vec3* origin, bool applyShape) {
  // A particle refused at the cap is lost, not postponed: Simulate has already taken it off the
  // debt.
  if (_particles.size() >= static_cast<size_t>(std::max(0, _maxParticles))) return;
  glm::vec3 offset{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
  // Sampled even when the offset is then discarded, because the shape also sets the direction.
  ShapeSample(offset, direction);
  if (!applyShape) offset = glm::vec3(0.0f);
  Particle p;
  p.lifetime = _startLifetime;
  p.size = _startSizeMin + (_startSizeMax - _startSizeMin) * RandomValue();
  if (_simulationSpace == ParticleSimulationSpace::Local) {
    p.position = (origin ? *origin : glm::vec3(0.0f)) + offset;
    p.velocity = direction * _startSpeed;
  } else {
    const Transform& t = transform();
    // A given origin is already a world position, so the offset around it is only rotated; without
    // one, the object's own transform places the offset.
    p.position = origin ? *origin + t.rotation() * offset : t.TransformPoint(offset);
    p.velocity = t.rotation() * direction * _startSpeed;
  }
  _particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt > 0.0f && !_particles.empty()) {
    glm::vec3 gravity(0.0f, -kGravity * _gravityModifier, 0.0f);
    // Local particles turn with the object, so world-down is rotated into its frame; otherwise a
    // tilted object would have its particles fall sideways.
    if (_simulationSpace == ParticleSimulationSpace::Local) gravity = glm::inverse(transform().rotation()) * gravity;
    for (Particle& p : _particles) {
      p.age += dt;
      p.velocity += gravity * dt;
      p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  }
  if (_emitting && dt > 0.0f) {
    const float before = _time;
    _time += dt;
    // A one-shot stops in mid-step: with a duration of 5, a 0.2 s step starting at 4.9 emits for
    // only 0.1 s.
    const float emittingFor = _looping ? dt : std::max(0.0f, std::min(_time, _duration) - before);
    // At 10 per second a 0.025 s step owes 0.25, so one particle appears every fourth step and
    // fractions carry over.
    _emitDebt += _rateOverTime * emittingFor;
    // The slack keeps float steps of 1/40 s from losing a particle that is due exactly now.
    const int due = static_cast<int>(std::floor(_emitDebt + kTimeSlack));
    // When the slack has rounded up, this leaves the debt slightly negative, and the following
    // steps make up for it.
    _emitDebt -= static_cast<float>(due);
    Emit(due);
    if (!_looping && _time >= _duration - kTimeSlack) _emitting = false;
  }
  if (_playing && !_emitting && _particles.empty()) _playing = false;
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("_playOnAwake", &ParticleSystem::_playOnAwake)
      .Field("_looping", &ParticleSystem::_looping)
      .Field("_duration", &ParticleSystem::_duration)
      .Field("_startLifetime", &ParticleSystem::_startLifetime)
      .Field("_startSpeed", &ParticleSystem::_startSpeed)
      .Field("_startSizeMin", &ParticleSystem::_startSizeMin)
      .Field("_startSizeMax", &ParticleSystem::_startSizeMax)
      .Field("_gravityModifier", &ParticleSystem::_gravityModifier)
      .Field("_maxParticles", &ParticleSystem::_maxParticles)
      .Field("_rateOverTime", &ParticleSystem::_rateOverTime)
      .Field("_startColor", &ParticleSystem::_startColor)
      .Field("_fadeOut", &ParticleSystem::_fadeOut)
      .Field("_simulationSpace", &ParticleSystem::_simulationSpace)
      .Field("_shape", &ParticleSystem::_shape)
      .Field("_radius", &ParticleSystem::_radius)
      .Field("_angle", &ParticleSystem::_angle)
      .Field("_boxSize", &ParticleSystem::_boxSize);
}
