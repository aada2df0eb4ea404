#pragma once
// One floor of a large tower. Broken, its blocks turn into debris and the floor's node goes a
// second later; the floors above it fall one floor height onto what is left.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Prefab;
class Rigidbody;
class Transform;
class Tween;
template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class WatchTowerFloor final : public Behaviour {
 public:
  static constexpr float FloorHeight = 3.0f;
  static constexpr float FallSeconds = 0.7f;
  static constexpr float DebrisLife = 1.0f;
  static constexpr float DebrisForce = 200.0f;
  static constexpr float NodeLingerSeconds = 1.0f;

  bool IsAlive() const { return _isAlive; }
  void Break();
  // One floor height down in 0.7 s.
  void FallDown();

  // Lowers `what` (in the world, so it may change parents meanwhile) by one floor height over `seconds` (InQuad), played on `host`. A drop of the
  // same thing still under way (`running`) first jumps to its end, so quick hits add up exactly.
  static Tween& Drop(Component& host, Transform& what, float seconds, std::shared_ptr<Tween>& running);

  static void Describe(TypeBuilder<WatchTowerFloor>& t);

 private:
  Routine RemoveNode();

  std::vector<Ref<Rigidbody>> _rigidbodies;
  Ref<GameObject> _node;
  std::shared_ptr<Prefab> _garbage;
  bool _isAlive = true;
  std::shared_ptr<Tween> _fall;
};

}  // namespace App::GameScene::Entities
