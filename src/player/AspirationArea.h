#pragma once
// One trigger volume of the intake in front of the runner. Only an area whose colliders are on
// can catch; its suction effect keeps playing until shortly after the last catch.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Collider;
class ParticleSystem;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class AspirationArea final : public Behaviour {
 public:
  // Stops the effect, resets the timers and gathers the colliders on this object.
  void Initialize();

  bool IsEnabled() const { return _isEnabled; }
  // The flag alone; Enable switches the colliders.
  void SetIsEnabled(bool isEnabled) { _isEnabled = isEnabled; }
  bool IsVacuuming() const { return _isPlayingEffect; }
  // Switches every gathered collider, unless the area already is in that state.
  void Enable(bool enable);
  // Starts the suction particles if they are off and keeps them on for another half second.
  void PlayEffect();

  void Update() override;

  static void Describe(TypeBuilder<AspirationArea>& t);

 private:
  Ref<ParticleSystem> _particleSystem;
  bool _isEnabled = true;  // the template's colliders come switched on
  bool _isPlayingEffect = false;
  float _effectTime = 0.0f;
  std::vector<Ref<Collider>> _colliders;
  float _vacuumRecast = 0.0f;  // pause before a heavy enemy staying in the area is caught again
};

}  // namespace App::GameScene::Entities
