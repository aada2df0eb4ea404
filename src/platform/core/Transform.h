#pragma once
// Placement of a GameObject: local position, rotation and scale under its parent.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"

class Transform final : public Component {
 public:
  glm::vec3 localPosition() const { return _localPosition; }
  void SetLocalPosition(const glm::vec3& p) { _localPosition = p, Touch(); }
  glm::quat localRotation() const { return _localRotation; }
  void SetLocalRotation(const glm::quat& r) { _localRotation = glm::normalize(r), Touch(); }
  glm::vec3 localScale() const { return _localScale; }
  void SetLocalScale(const glm::vec3& s) { _localScale = s, Touch(); }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  // Product of the scales up the chain; exact unless a rotated parent scales unevenly.
  glm::vec3 lossyScale() const;
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(rotation()) * world; }
  void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  Transform* parent() const;
  // worldPositionStays keeps the world placement; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  // Finds a descendant by a path of names separated by '/', e.g. "Arm/Hand".
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;

  // Rises whenever this placement, an ancestor's or the parent changes (setting a value it already
  // had counts too); while it stays the same, so does the world pose.
  uint64_t changeStamp() const;

 private:
  void Touch();
  void MarkDirty();
  void Resolve() const;

  static inline uint64_t s_lastStamp = 0;
  uint64_t _stamp = ++s_lastStamp;
  // The world matrix and the chain's largest stamp, valid while not _dirty. A dirty transform's
  // descendants are all dirty too, so a change stops at the first one already dirty and a clean
  // transform answers without looking up its chain.
  mutable glm::mat4 _world{1.0f};
  mutable uint64_t _chainStamp = 0;
  mutable bool _dirty = true;
  glm::vec3 _localPosition{0.0f};
  glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _localScale{1.0f};
};
