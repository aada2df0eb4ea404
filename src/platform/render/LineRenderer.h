#pragma once
// A polyline drawn as a flat strip of constant width that always faces the camera, unlit, in
// one colour. Points are world positions, or local to the object when `_useWorldSpace` is off.
//   {"type": "LineRenderer", "_positions": [[0, 0, 0], [0, 0.5, 0.2]], "_width": 0.05}
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Behaviour.h"

template <class T>
class TypeBuilder;

class LineRenderer final : public Behaviour {
 public:
  int positionCount() const { return static_cast<int>(_positions.size()); }
  // Growing adds points at the origin; shrinking drops the last ones.
  void SetPositionCount(int count);
  // An index outside the points is logged and ignored (reads give the origin).
  glm::vec3 GetPosition(int index) const;
  void SetPosition(int index, const glm::vec3& position);
  const std::vector<glm::vec3>& GetPositions() const { return _positions; }
  void SetPositions(std::vector<glm::vec3> positions) { _positions = std::move(positions); }
  // The points in world space.
  std::vector<glm::vec3> WorldPositions() const;

  float width() const { return _width; }
  void SetWidth(float width) { _width = width; }
  glm::vec4 color() const { return _color; }
  void SetColor(const glm::vec4& color) { _color = color; }
  bool useWorldSpace() const { return _useWorldSpace; }
  void SetUseWorldSpace(bool world) { _useWorldSpace = world; }

  static void Describe(TypeBuilder<LineRenderer>& t);

 private:
  bool InRange(int index, const char* operation) const;

  std::vector<glm::vec3> _positions;
  float _width = 0.1f;
  glm::vec4 _color{1.0f};
  bool _useWorldSpace = true;
};
