#pragma once
// Turns the touching points Bullet found in a step into enter, stay and exit callbacks (the rules
// are in Collider.h). Internal to the physics layer.
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Ref.h"
#include "platform/physics/ContactPoint.h"

class btDispatcher;
class Behaviour;
class Collider;
class Component;
class PhysicsScene;

class ContactTracker {
 public:
  // Shapes closer than this touch.
  static constexpr float kContactOffset = 0.01f;

  // Gathers the touching pairs of the step that just ran.
  void Collect(btDispatcher& dispatcher, const PhysicsScene& scene);
  // Compares them with the previous step's and calls the components.
  void Deliver();

 private:
  struct Pair {
    uint64_t loId = 0, hiId = 0;  // instance ids; lo < hi
    Ref<Collider> lo, hi;
    uint64_t loSerial = 0, hiSerial = 0;
    bool trigger = false;
    // As the lower-id side sees it; the other side gets normals, impulse and velocity negated.
    std::vector<ContactPoint> points;
    glm::vec3 impulse{0.0f};
    glm::vec3 relativeVelocity{0.0f};
  };
  enum class Phase { Enter, Stay, Exit };

  static void Merge(std::vector<Pair>& pairs);
  void Send(const Pair& pair, Phase phase);
  void SendSide(Collider& self, Collider& other, const Pair& pair, bool lowSide, Phase phase);
  const Behaviour* AsBehaviour(const Component& component);

  std::vector<Pair> _previous;
  std::vector<Pair> _current;
  // Whether each dynamic type met so far is a Behaviour: a cast per component and contact cost
  // more than the callbacks it guards.
  std::unordered_map<const std::type_info*, bool> _behaviourTypes;
};
