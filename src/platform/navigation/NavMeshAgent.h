#pragma once
// Walks its object over the navigation mesh of the surface it stands on. The agents of a surface
// move together once per frame (after Update), steer around each other, and place and turn their
// object; set the destination from Update and read the results after the frame.
//
// An agent is on the mesh when it was enabled, warped or rebuilt under while standing on it (its
// centre within the surface's agent radius of the mesh). An agent whose ground is taken away by a
// rebuild leaves the mesh where it stands; it is not moved. Disabling leaves the crowd and keeps the
// place; enabling again rejoins where the object then is and walks on to the same destination.
// Moving the object from outside (physics, a script) carries the agent along.
#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"

class NavCrowd;
template <class T>
class TypeBuilder;

class NavMeshAgent final : public Behaviour {
 public:
  ~NavMeshAgent() override;

  // False when the agent is not on a mesh or the point is nowhere near one; nothing changes then.
  bool SetDestination(const glm::vec3& target);
  glm::vec3 destination() const { return _destination; }
  // Forgets the destination; the agent brakes to a stop.
  void ResetPath();
  // A path to the destination is known (it may end short of an unreachable point).
  bool hasPath() const;
  bool pathPending() const;
  // Along the path, the next four corners exactly and the rest in a straight line; infinity
  // without a path.
  float remainingDistance() const;
  // A stopped agent brakes and holds its path until started again.
  bool isStopped() const { return _isStopped; }
  void SetIsStopped(bool stopped);
  glm::vec3 velocity() const;
  bool isOnNavMesh() const { return _crowd != nullptr; }
  // Moves the agent (and its object) to the mesh point nearest `position`; false, and nothing
  // moves, when the agent is disabled or no mesh lies under the point.
  bool Warp(const glm::vec3& position);

  float speed() const { return _speed; }
  void SetSpeed(float speed);
  float acceleration() const { return _acceleration; }
  void SetAcceleration(float acceleration);
  float angularSpeed() const { return _angularSpeed; }  // degrees per second
  void SetAngularSpeed(float degreesPerSecond);
  float radius() const { return _radius; }
  void SetRadius(float radius);
  float height() const { return _height; }
  void SetHeight(float height);
  float stoppingDistance() const { return _stoppingDistance; }
  void SetStoppingDistance(float distance);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<NavMeshAgent>& t);

 private:
  friend class NavCrowd;
  friend class NavigationSystem;
  void ParametersChanged();

  float _speed = 3.5f;
  float _acceleration = 8.0f;
  float _angularSpeed = 120.0f;
  float _radius = 0.5f;
  float _height = 2.0f;
  float _stoppingDistance = 0.0f;

  glm::vec3 _destination{0.0f};
  bool _hasDestination = false;
  bool _isStopped = false;
  NavCrowd* _crowd = nullptr;  // the crowd it walks in; null while off the mesh
  int _crowdIndex = -1;
};
