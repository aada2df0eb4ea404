#pragma once
// A shape agents keep out of. Carving cuts it out of the mesh of every surface (only the tiles it
// touches are rebuilt, from the next frame on, and again whenever it has moved 0.1 units or
// turned); without carving agents steer around it as they do around each other. Disabling or
// destroying it gives the ground back.
#include <glm/vec3.hpp>

#include "platform/assets/EnumNames.h"
#include "platform/core/Behaviour.h"

template <class T>
class TypeBuilder;

enum class NavMeshObstacleShape { Box, Cylinder };
NOZZLE_ENUM_NAMES(NavMeshObstacleShape, {NavMeshObstacleShape::Box, "Box"},
                  {NavMeshObstacleShape::Cylinder, "Cylinder"});

class NavMeshObstacle final : public Behaviour {
 public:
  ~NavMeshObstacle() override;

  NavMeshObstacleShape shape() const { return _shape; }
  void SetShape(NavMeshObstacleShape shape) { _shape = shape; }
  // In the object's space: the middle of the box or of the upright cylinder.
  glm::vec3 center() const { return _center; }
  void SetCenter(const glm::vec3& center) { _center = center; }
  glm::vec3 size() const { return _size; }  // the box
  void SetSize(const glm::vec3& size);
  float radius() const { return _radius; }  // the cylinder
  void SetRadius(float radius);
  float height() const { return _height; }
  void SetHeight(float height);
  bool carving() const { return _carving; }
  void SetCarving(bool carving) { _carving = carving; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<NavMeshObstacle>& t);

 private:
  NavMeshObstacleShape _shape = NavMeshObstacleShape::Box;
  glm::vec3 _center{0.0f};
  glm::vec3 _size{1.0f};
  float _radius = 0.5f;
  float _height = 2.0f;
  bool _carving = false;
};
