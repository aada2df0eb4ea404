#pragma once
// Builds a navigation mesh from the ground under its object: the boxes of the INavMeshGeometry
// components on it and its active descendants (NavGeometry.h), for an agent of the authored radius,
// height, climb (the highest step it walks up) and steepest slope in degrees. Agents use the mesh
// while the surface is enabled.
#include "platform/core/Behaviour.h"

template <class T>
class TypeBuilder;

class NavMeshSurface final : public Behaviour {
 public:
  ~NavMeshSurface() override;  // drops the mesh

  // Builds the mesh anew, now; tiles whose ground did not change are kept, obstacles stay carved,
  // agents whose ground is gone leave the mesh where they stand. False, and the mesh stays as it
  // was, when the settings are unusable (logged) or no navigation system exists.
  bool BuildNavMesh();
  // Drops the mesh; its agents leave it.
  void RemoveData();
  bool hasNavMesh() const;

  float agentRadius() const { return _agentRadius; }
  void SetAgentRadius(float radius) { _agentRadius = radius; }
  float agentHeight() const { return _agentHeight; }
  void SetAgentHeight(float height) { _agentHeight = height; }
  float agentClimb() const { return _agentClimb; }
  void SetAgentClimb(float climb) { _agentClimb = climb; }
  float agentMaxSlope() const { return _agentMaxSlope; }
  void SetAgentMaxSlope(float degrees) { _agentMaxSlope = degrees; }

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<NavMeshSurface>& t);

 private:
  float _agentRadius = 0.5f;
  float _agentHeight = 2.0f;
  float _agentClimb = 0.4f;
  float _agentMaxSlope = 45.0f;
};
