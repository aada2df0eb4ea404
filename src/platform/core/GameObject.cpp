/*
 * Builds the object tree and keeps its activity flags current. Create and AttachComponent move the
 * new item into its owner's list and return a plain pointer to it. SetActive recomputes the whole
 * subtree before telling Runtime.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Runtime.h"

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  if (parent) {
    GameObject& p = parent->gameObject();
    go->_parent = &p;
    go->_scene = p._scene;
    p._children.push_back(std::move(owned));
  } else {
    Scene& scene = Runtime::Current().activeScene();
    go->_scene = &scene;
    scene._roots.push_back(std::move(owned));
  }
  // Needs _parent to be set: a child of an inactive parent starts inactive in the hierarchy.
  go->RecomputeActiveInHierarchy();
  return go;
}

GameObject::GameObject(std::string name) : _name(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  _transform = transform.get();
  _transform->_gameObject = this;
  // The Transform bypasses AttachComponent and its call to Runtime, so it is marked awoken here.
  _transform->_awoken = true;
  _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Children first, so each sees its parent still alive while it goes.
  _children.clear();
  _components.clear();
}

// Layers run from 0 to 31; 32 or -1 becomes 0.
void GameObject::SetLayer(int layer) { _layer = (layer >= 0 && layer < 32) ? layer : 0; }

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  const bool before = _activeInHierarchy;
  RecomputeActiveInHierarchy();
  // Under an inactive parent only _activeSelf changes, so nothing is reported.
  if (before != _activeInHierarchy) Runtime::Current().HierarchyActivityChanged(*this);
}

void GameObject::RecomputeActiveInHierarchy() {
  _activeInHierarchy = _activeSelf && (!_parent || _parent->_activeInHierarchy);
  for (const auto& c : _children) c->RecomputeActiveInHierarchy();
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component, uint8_t phases, int executionOrder) {
  Component* raw = component.get();
  raw->_gameObject = this;
  if (auto* b = dynamic_cast<Behaviour*>(raw)) {
    b->_phases = phases;
    b->_executionOrder = executionOrder;
  }
  _components.push_back(std::move(component));
  // Comes last, so that Runtime sees the owner, phases and order already set.
  Runtime::Current().ComponentAttached(*raw);
  return raw;
}
