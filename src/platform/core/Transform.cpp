/*
 * Derives world placement from local values and the parent chain. Edits change the local values
 * and call Touch, which takes a new stamp and marks the subtree dirty; the matrix is rebuilt by
 * Resolve only when somebody asks for it. World setters first convert their value into the
 * parent's space, then store it as local. SetParent moves the owning pointer of the GameObject
 * between child lists, then restores the world pose if asked.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Debug.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

glm::vec3 Transform::localEulerAngles() const { return EulerAngles::FromQuaternion(_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
  _localRotation = EulerAngles::ToQuaternion(degrees);
  Touch();
}
glm::vec3 Transform::eulerAngles() const { return EulerAngles::FromQuaternion(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerAngles::ToQuaternion(degrees)); }

glm::mat4 Transform::localToWorldMatrix() const {
  Resolve();
  return _world;
}

void Transform::Touch() {
  // The stamp is taken even if the transform is already dirty, because MarkDirty then returns at
  // once and the change would go unseen by changeStamp.
  _stamp = ++s_lastStamp;
  MarkDirty();
}

void Transform::MarkDirty() {
  if (_dirty) return;
  _dirty = true;
  const GameObject& go = gameObject();
  for (size_t i = 0; i < go.childCount(); ++i) go.child(i)->transform().MarkDirty();
}

// The parent first, so a clean transform always has a clean chain above it.
void Transform::Resolve() const {
  if (!_dirty) return;
  const Transform* p = parent();
  if (p) p->Resolve();
  // Translation * rotation * scale, written out: the rotation's axes scaled, the position last.
  glm::mat4 local = glm::mat4_cast(_localRotation);
  for (int axis = 0; axis < 3; ++axis) local[axis] *= _localScale[axis];
  local[3] = glm::vec4(_localPosition, 1.0f);
  _world = p ? p->_world * local : local;
  // Needs the parent resolved first. With an own stamp of 5 and a parent chain of 9 the result is
  // 9; a later edit here that draws stamp 10 makes it 10.
  _chainStamp = p ? std::max(_stamp, p->_chainStamp) : _stamp;
  _dirty = false;
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  // Only the parent's matrix is needed, so reading a position does not resolve this transform
  // itself.
  return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* p = parent();
  _localPosition = p ? p->InverseTransformPoint(world) : world;
  Touch();
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  // Composed from the quaternions rather than taken out of the matrix, where scale is mixed into
  // the axes.
  return p ? p->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* p = parent();
  // Removes the parent's turn from the world rotation: under a parent turned 90 degrees about y, a
  // world turn of 120 about y is stored as 30.
  _localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
  Touch();
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 dir = worldTarget - position();
  // A target at the transform's own position gives no direction to normalize, so the rotation
  // stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  // The left-handed variant points +z at the target, the same axis forward() returns.
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

// Stamps only grow, so the chain's largest changes exactly when one of its links does.
uint64_t Transform::changeStamp() const {
  Resolve();
  return _chainStamp;
}

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return static_cast<int>(gameObject().childCount()); }

Transform* Transform::GetChild(int index) const {
  // Checked before the cast to size_t, which would turn a negative index into a huge one.
  if (index < 0 || index >= childCount()) return nullptr;
  return &gameObject().child(static_cast<size_t>(index))->transform();
}

int Transform::GetSiblingIndex() const {
  const GameObject& go = gameObject();
  // An object without a parent is listed among its scene's roots.
  const auto& siblings = go._parent ? go._parent->_children : go._scene->_roots;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == &go) return static_cast<int>(i);
  }
  return -1;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  // For "Arm/Hand" the first round looks for Arm and leaves "Hand", the second looks for Hand and
  // leaves nothing. The first child with a matching name is taken without going back to later ones
  // of the same name. An empty path returns this transform.
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const Transform* next = nullptr;
    for (int i = 0; i < at->childCount() && !next; ++i) {
      if (at->GetChild(i)->name() == name) next = at->GetChild(i);
    }
    at = next;
  }
  return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as a child of itself; SetParent relies on that
  // to refuse an object as its own parent.
  for (const Transform* t = this; t; t = t->parent()) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& go = gameObject();
  if (newParent == parent()) return;
  if (newParent && newParent->IsChildOf(*this)) {
    Debug::LogError("Cannot parent '" + name() + "' under its own descendant '" + newParent->name() + "'");
    return;
  }
  // Read before the move, since these getters follow the parent chain, which is about to change.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();

  auto& from = go._parent ? go._parent->_children : go._scene->_roots;
  const auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &go; });
  // Ownership is taken out before the erase; otherwise erasing the entry would destroy the
  // GameObject being moved.
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);

  // The new parent may belong to another scene, so the subtree's scene pointers are updated below.
  // Without a parent the object becomes the last root of its present scene.
  Scene* scene = newParent ? newParent->gameObject()._scene : go._scene;
  go._parent = newParent ? &newParent->gameObject() : nullptr;
  auto& to = go._parent ? go._parent->_children : scene->_roots;
  to.push_back(std::move(owned));
  go.Walk([scene](GameObject& g) {
    g._scene = scene;
    return true;
  });

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 parentScale = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    // A world scale of 2 under a parent scale of 4 becomes a local 0.5. An axis where the parent's
    // scale is zero cannot be divided and takes the world scale.
    for (int i = 0; i < 3; ++i) _localScale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
  }
  // Covers the scale written directly above, and the change of parent when the local values are
  // kept.
  Touch();
  const bool before = go._activeInHierarchy;
  go.RecomputeActiveInHierarchy();
  // The runtime hears of the move only if the object's activity flipped.
  if (before != go._activeInHierarchy) Runtime::Current().HierarchyActivityChanged(go);
}
