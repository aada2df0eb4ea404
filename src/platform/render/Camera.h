#pragma once
// A perspective camera. The main camera is the first enabled one on an active object tagged
// "MainCamera"; the renderer draws through it and the camera brain moves it.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Behaviour.h"

template <class T>
class TypeBuilder;

class Camera : public Behaviour {
 public:
  static Camera* main();

  float fieldOfView() const { return _fieldOfView; }  // vertical, degrees
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  float nearClipPlane() const { return _nearClipPlane; }
  float farClipPlane() const { return _farClipPlane; }
  void SetClipPlanes(float nearPlane, float farPlane) {
    _nearClipPlane = nearPlane;
    _farClipPlane = farPlane;
  }
  glm::vec4 backgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(const glm::vec4& color) { _backgroundColor = color; }

  // Left-handed view and projection, so +X shows on the right of the screen.
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix(float aspect) const;
  // A jolt of the picture alone (a shake, a punch): the renderer draws through the view moved by
  // `offset` (camera space: x right, y up, z forward) and rolled by `rollDegrees`; the camera's
  // transform, viewMatrix() and the screen-point conversions stay as they are.
  void SetViewJolt(const glm::vec3& offset, float rollDegrees) {
    _joltOffset = offset;
    _joltRoll = rollDegrees;
  }
  glm::mat4 renderViewMatrix() const;
  // Screen pixels (origin bottom-left) of a world point for a screen of the given size; z is the depth.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
  // The inverse: screen pixels and a depth (distance along the view axis) to a world point.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const;

  static void Describe(TypeBuilder<Camera>& t);

 private:
  float _fieldOfView = 60.0f;
  float _nearClipPlane = 0.3f;
  float _farClipPlane = 1000.0f;
  glm::vec4 _backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  glm::vec3 _joltOffset{0.0f};
  float _joltRoll = 0.0f;
};
