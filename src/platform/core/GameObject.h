/*
 * Holds components in the order they were attached and finds them by type on the object, up its
 * parents or down its subtree. The downward searches hand a visitor to Walk, which deals with
 * order, pruning and inactive objects. The Component templates at the end forward to the same
 * searches. Pointers returned are borrowed from the owning vectors.
 */
#pragma once
// A scene object: name, tag, layer, active flag, one Transform and its components. A parent owns
// its children and a scene owns its roots; everything else holds Ref handles.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/Phases.h"
#include "platform/core/Transform.h"

class Scene;

class GameObject final : public Object {
 public:
  // An active object under parent, or at the root of the active scene.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }
  int layer() const { return _layer; }
  void SetLayer(int layer);

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  Transform& transform() const { return *_transform; }
  Scene* scene() const { return _scene; }
  GameObject* parent() const { return _parent; }
  size_t childCount() const { return _children.size(); }
  // The index is not checked and must be below childCount().
  GameObject* child(size_t index) const { return _children[index].get(); }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  template <class T>
  T* AddComponent();
  // For the loader: attaches a component made elsewhere (phases and order of its concrete type).
  Component* AttachComponent(std::unique_ptr<Component> component, uint8_t phases, int executionOrder);

  // Returns the first match, or null if there is none.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // These visit this object and its descendants depth-first, parent before children, skipping
  // inactive objects unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Depth-first visit of this object and its descendants; the visitor returns false to prune.
  template <class F>
  void Walk(F&& visitor, bool includeInactive = true);

 private:
  friend class Runtime;
  friend class Transform;
  friend class Scene;
  // Private, so that other code goes through Create, which gives the object an owner.
  explicit GameObject(std::string name);

  void RecomputeActiveInHierarchy();

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  // A cached result: true when this object and all its ancestors have _activeSelf set. Call
  // RecomputeActiveInHierarchy after changing _activeSelf or _parent, or the subtree keeps stale
  // values.
  bool _activeInHierarchy = true;
  bool _destroyQueued = false;
  // Null for a root, which its scene owns.
  GameObject* _parent = nullptr;
  Scene* _scene = nullptr;
  // Points to the first entry of _components, placed there by the constructor.
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::unique_ptr<GameObject>> _children;
};

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
  // Phases and order are read from T at compile time, so T must be the concrete type, not a base
  // of it.
  return static_cast<T*>(AttachComponent(std::make_unique<T>(), Phases::Of<T>(), Phases::ExecutionOrderOf<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : _components) {
    // A destroyed component can still be in the list and must not be handed out.
    if (c->IsDestroyed()) continue;
    // The cast also accepts classes derived from T, so asking for Behaviour finds a CameraBrain.
    if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : _components) {
    if (c->IsDestroyed()) continue;
    if (auto* typed = dynamic_cast<T*>(c.get())) found.push_back(typed);
  }
  return found;
}

template <class F>
void GameObject::Walk(F&& visitor, bool includeInactive) {
  // Applies to the starting object too: a search from an inactive object finds nothing unless
  // includeInactive is set.
  if (!includeInactive && !_activeInHierarchy) return;
  if (!visitor(*this)) return;
  // The size is read again on each turn, so children added by the visitor are visited as well. The
  // visitor is passed on as one object, so its state is shared by the whole walk.
  for (size_t i = 0; i < _children.size(); ++i) _children[i]->Walk(visitor, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  // Walk is not const because visitors receive a mutable object; this one only reads.
  const_cast<GameObject*>(this)->Walk(
      [&](GameObject& go) {
        // Returning false prunes just the branch below, and siblings are still visited. The check
        // keeps them from replacing the first match.
        if (!found) found = go.GetComponent<T>();
        return found == nullptr;
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  const_cast<GameObject*>(this)->Walk(
      [&](GameObject& go) {
        for (T* c : go.GetComponents<T>()) found.push_back(c);
        return true;
      },
      includeInactive);
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // Starts with this object, so its own component wins over an ancestor's. Inactive objects are
  // searched too.
  for (const GameObject* go = this; go; go = go->_parent) {
    if (T* c = go->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  // Searches the whole owning object, so a component asking for its own type may get itself.
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
