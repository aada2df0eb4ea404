/*
 * Picks the main camera and turns a camera's transform and lens settings into left-handed matrices
 * with clip depth from -1 to 1. The screen conversions use the plain view, while renderViewMatrix
 * adds the jolt on top of it.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Objects.h"
#include "platform/render/RenderSystem.h"

Camera* Camera::main() {
  if (const RenderSystem* render = RenderSystem::Current()) {
    for (Camera* c : render->registry().cameras())
      if (c->CompareTag("MainCamera")) return c;
    // The registry's answer is final: the object scan below runs only when there is no current
    // render system.
    return nullptr;
  }
  Camera* found = nullptr;
  ForEachActiveObject([&](GameObject& go) {
    if (go.CompareTag("MainCamera")) {
      for (Camera* c : go.GetComponents<Camera>()) {
        if (c->enabled()) {
          found = c;
          break;
        }
      }
    }
    return found == nullptr;
  });
  return found;
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  return glm::lookAtLH(t.position(), t.position() + t.forward(), t.up());
}

glm::mat4 Camera::renderViewMatrix() const {
  const glm::mat4 roll = glm::rotate(glm::mat4(1.0f), glm::radians(_joltRoll), glm::vec3(0, 0, 1));
  // The rightmost matrix acts first: world to camera, then the shift, then the roll about the view
  // axis. The offset is negated because moving the camera right moves the picture left.
  return roll * glm::translate(glm::mat4(1.0f), -_joltOffset) * viewMatrix();
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(_fieldOfView), aspect, _nearClipPlane, _farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
  const glm::vec4 clip = projectionMatrix(screenSize.x / screenSize.y) * viewMatrix() * glm::vec4(world, 1.0f);
  // For a 1920 x 1080 screen, NDC (0, 0) becomes (960, 540). Points behind the camera have
  // negative w, so check the returned z before using x and y.
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, clip.w};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const {
  const glm::mat4 projection = projectionMatrix(screenSize.x / screenSize.y);
  // Clip w is the view depth, so scaling NDC by the depth undoes the perspective divide.
  const glm::vec2 ndc{screen.x / screenSize.x * 2.0f - 1.0f, screen.y / screenSize.y * 2.0f - 1.0f};
  // Clip z and w do not depend on x and y, so a point on the view axis at this depth supplies
  // both. At depth 10, pixel x 1440 of 1920 is NDC 0.5 and clip x 5.
  const glm::vec4 probe = projection * glm::vec4(0.0f, 0.0f, screen.z, 1.0f);
  const glm::vec4 clip{ndc.x * screen.z, ndc.y * screen.z, probe.z, probe.w};
  return glm::vec3(glm::inverse(projection * viewMatrix()) * clip);
}

void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("_fieldOfView", &Camera::_fieldOfView)
      .Field("_nearClipPlane", &Camera::_nearClipPlane)
      .Field("_farClipPlane", &Camera::_farClipPlane)
      .Field("_backgroundColor", &Camera::_backgroundColor);
}
