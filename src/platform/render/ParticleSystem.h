#pragma once
// Camera-facing round particles, simulated in game time once per frame by the RenderSystem (also
// in headless runs, so counts can be checked). Play() emits `_rateOverTime` per second for
// `_duration` seconds (forever when looping); Emit(N) adds N at once, playing or not. Stop() ends
// the emission and the live particles run out their lifetime. Turning the object off clears
// them; turning it on plays again when `_playOnAwake`.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/assets/EnumNames.h"
#include "platform/core/Behaviour.h"

template <class T>
class TypeBuilder;

// Where new particles start, around the system's object; all shapes send them along +Z but the
// sphere, which sends them outward.
enum class ParticleShape { Sphere, Cone, Box };
NOZZLE_ENUM_NAMES(ParticleShape, {ParticleShape::Sphere, "Sphere"}, {ParticleShape::Cone, "Cone"},
                  {ParticleShape::Box, "Box"});

// Local: particles move with the object. World: they stay where they were emitted.
enum class ParticleSimulationSpace { Local, World };
NOZZLE_ENUM_NAMES(ParticleSimulationSpace, {ParticleSimulationSpace::Local, "Local"},
                  {ParticleSimulationSpace::World, "World"});

struct Particle {
  glm::vec3 position;  // in the simulation space
  glm::vec3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
};

// Emit(params, n): `position` (in the simulation space) replaces the object's place; the shape is
// still applied around it when `applyShapeToPosition`.
struct EmitParams {
  glm::vec3 position{0.0f};
  bool applyShapeToPosition = true;
};

class ParticleSystem final : public Behaviour {
 public:
  static constexpr float kGravity = 9.81f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Play();
  void Stop();
  void Clear();
  void Emit(int count);
  void Emit(const EmitParams& params, int count);
  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _emitting; }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }

  // One simulation step of dt game seconds: ageing, motion, then this step's emission.
  void Simulate(float dt);

  float startLifetime() const { return _startLifetime; }
  void SetStartLifetime(float seconds) { _startLifetime = seconds; }
  float startSpeed() const { return _startSpeed; }
  void SetStartSpeed(float speed) { _startSpeed = speed; }
  // Each particle's size is a random value between the two.
  float startSizeMin() const { return _startSizeMin; }
  float startSizeMax() const { return _startSizeMax; }
  void SetStartSize(float min, float max);
  float gravityModifier() const { return _gravityModifier; }
  void SetGravityModifier(float modifier) { _gravityModifier = modifier; }
  int maxParticles() const { return _maxParticles; }
  void SetMaxParticles(int count);
  float rateOverTime() const { return _rateOverTime; }
  void SetRateOverTime(float perSecond) { _rateOverTime = perSecond; }
  bool looping() const { return _looping; }
  void SetLooping(bool looping) { _looping = looping; }
  float duration() const { return _duration; }
  void SetDuration(float seconds) { _duration = seconds; }
  bool playOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  glm::vec4 startColor() const { return _startColor; }
  void SetStartColor(const glm::vec4& color) { _startColor = color; }
  // The colour of a live particle: the start colour, fading out over its life when `_fadeOut`.
  glm::vec4 ColorOf(const Particle& particle) const;
  ParticleSimulationSpace simulationSpace() const { return _simulationSpace; }
  void SetSimulationSpace(ParticleSimulationSpace space) { _simulationSpace = space; }
  ParticleShape shape() const { return _shape; }
  // radius: sphere and cone base; angle: cone opening in degrees; box: box size.
  void SetShape(ParticleShape shape, float radius, float angleDegrees, const glm::vec3& boxSize);

  static void Describe(TypeBuilder<ParticleSystem>& t);

 private:
  void EmitOne(const glm::vec3* origin, bool applyShape);
  float RandomValue();
  void ShapeSample(glm::vec3& position, glm::vec3& direction);

  bool _playOnAwake = true;
  bool _looping = true;
  float _duration = 5.0f;
  float _startLifetime = 1.0f;
  float _startSpeed = 5.0f;
  float _startSizeMin = 0.2f;
  float _startSizeMax = 0.2f;
  float _gravityModifier = 0.0f;
  int _maxParticles = 1000;
  float _rateOverTime = 10.0f;
  glm::vec4 _startColor{1.0f};
  bool _fadeOut = true;
  ParticleSimulationSpace _simulationSpace = ParticleSimulationSpace::Local;
  ParticleShape _shape = ParticleShape::Cone;
  float _radius = 0.5f;
  float _angle = 25.0f;
  glm::vec3 _boxSize{1.0f};

  std::vector<Particle> _particles;
  bool _playing = false;
  bool _emitting = false;
  float _time = 0.0f;
  float _emitDebt = 0.0f;  // fraction of a particle owed by the emission rate
  uint64_t _random = 0;
};
