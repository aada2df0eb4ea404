#pragma once
// Implemented by the components whose solid shape agents walk on (the physics colliders). When a
// NavMeshSurface builds, it asks each such component on its object and its active descendants to
// describe itself as boxes. A component that is switched off, or that moves (a falling board, a
// dynamic body), appends nothing; a disabled Behaviour is not asked at all.
class NavGeometryBuilder;

class INavMeshGeometry {
 public:
  virtual ~INavMeshGeometry() = default;
  virtual void AppendNavGeometry(NavGeometryBuilder& builder) const = 0;
};
