/*
 * Keeps an agent's movement settings and destination, and passes questions about its path and
 * velocity to the crowd it currently belongs to. Enabling and disabling go through the current
 * NavigationSystem, while `_crowd` is only read here. With no crowd, queries answer false, zero or
 * infinity and setters just store their value.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <limits>

#include "platform/assets/TypeRegistry.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavFieldCheck.h"
#include "platform/navigation/NavigationSystem.h"

NavMeshAgent::~NavMeshAgent() {
  // The crowd's member entries hold a raw pointer to the agent, so it must leave before its memory
  // goes, even when no NavigationSystem is left.
  if (_crowd) _crowd->Leave(*this);
  if (NavigationSystem* navigation = NavigationSystem::Current()) navigation->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  if (!_crowd) return false;
  const glm::vec3 previous = _destination;
  const bool hadDestination = _hasDestination;
  // RequestDestination receives only the agent, so the target is stored first. If a move from A to
  // B is refused, both fields are put back and A stays the destination.
  _destination = target;
  _hasDestination = true;
  if (_crowd->RequestDestination(*this)) return true;
  _destination = previous;
  _hasDestination = hadDestination;
  return false;
}

void NavMeshAgent::ResetPath() {
  // Cleared even without a crowd, because joining one heads for the destination whenever this flag
  // is set.
  _hasDestination = false;
  if (_crowd) _crowd->ResetDestination(*this);
}

bool NavMeshAgent::hasPath() const { return _crowd && _crowd->HasPath(*this); }
bool NavMeshAgent::pathPending() const { return _crowd && _crowd->PathPending(*this); }

float NavMeshAgent::remainingDistance() const {
  // Infinity keeps an agent without a crowd from passing a "close enough" test.
  return _crowd ? _crowd->RemainingDistance(*this) : std::numeric_limits<float>::infinity();
}

void NavMeshAgent::SetIsStopped(bool stopped) {
  _isStopped = stopped;
  ParametersChanged();
}

glm::vec3 NavMeshAgent::velocity() const { return _crowd ? _crowd->Velocity(*this) : glm::vec3(0.0f); }

bool NavMeshAgent::Warp(const glm::vec3& position) {
  // Asks the system rather than `_crowd`, so the request can be made without a crowd too.
  NavigationSystem* navigation = NavigationSystem::Current();
  return navigation && navigation->Warp(*this, position);
}

void NavMeshAgent::SetSpeed(float speed) {
  _speed = std::max(speed, 0.0f);
  ParametersChanged();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
  _acceleration = std::max(acceleration, 0.0f);
  ParametersChanged();
}

// Detour's agent parameters have no turning rate, so the crowd is not notified; the same holds for
// the stopping distance.
void NavMeshAgent::SetAngularSpeed(float degreesPerSecond) { _angularSpeed = std::max(degreesPerSecond, 0.0f); }

void NavMeshAgent::SetRadius(float radius) {
  _radius = std::max(radius, 0.0f);
  ParametersChanged();
}

void NavMeshAgent::SetHeight(float height) {
  _height = std::max(height, 0.0f);
  ParametersChanged();
}

void NavMeshAgent::SetStoppingDistance(float distance) { _stoppingDistance = std::max(distance, 0.0f); }

void NavMeshAgent::ParametersChanged() {
  if (_crowd) _crowd->ParametersChanged(*this);
}

void NavMeshAgent::Awake() {
  const std::string& object = name();
  // A speed of -1 is logged and becomes 3.5, while 0 is kept.
  _speed = CheckedField("NavMeshAgent", object, "_speed", _speed, 0.0f, 3.5f);
  _acceleration = CheckedField("NavMeshAgent", object, "_acceleration", _acceleration, 0.0f, 8.0f);
  _angularSpeed = CheckedField("NavMeshAgent", object, "_angularSpeed", _angularSpeed, 0.0f, 120.0f);
  _radius = CheckedField("NavMeshAgent", object, "_radius", _radius, 0.0f, 0.5f);
  _height = CheckedField("NavMeshAgent", object, "_height", _height, 0.0f, 2.0f);
  _stoppingDistance = CheckedField("NavMeshAgent", object, "_stoppingDistance", _stoppingDistance, 0.0f, 0.0f);
}

void NavMeshAgent::OnEnable() {
  if (NavigationSystem* navigation = NavigationSystem::Current()) navigation->AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (NavigationSystem* navigation = NavigationSystem::Current()) navigation->RemoveAgent(*this);
}

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& t) {
  // These names match those Awake gives CheckedField; rename both together so messages name the
  // registered field.
  t.Field("_speed", &NavMeshAgent::_speed)
      .Rule(ValueRules::AtLeast(0))
      .Field("_acceleration", &NavMeshAgent::_acceleration)
      .Rule(ValueRules::AtLeast(0))
      .Field("_angularSpeed", &NavMeshAgent::_angularSpeed)
      .Rule(ValueRules::AtLeast(0))
      .Field("_radius", &NavMeshAgent::_radius)
      .Rule(ValueRules::Positive())
      .Field("_height", &NavMeshAgent::_height)
      .Rule(ValueRules::Positive())
      .Field("_stoppingDistance", &NavMeshAgent::_stoppingDistance)
      .Rule(ValueRules::AtLeast(0));
}
