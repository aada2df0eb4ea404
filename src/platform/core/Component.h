#pragma once
// A part attached to a GameObject. Behaviour (enabled flag, per-frame callbacks) derives from it.
#include <string>
#include <vector>

#include "platform/core/Object.h"

class GameObject;
class Transform;
class Collider;
class Collision;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Called once when the object is first active; OnDestroy only for components that were awoken.
  virtual void Awake() {}
  virtual void OnDestroy() {}

  // Contacts, delivered after each physics step.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(Collision&) {}
  virtual void OnCollisionStay(Collision&) {}
  virtual void OnCollisionExit(Collision&) {}

  bool IsAwoken() const { return _awoken; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* _gameObject = nullptr;
  bool _awoken = false;
  bool _destroyQueued = false;
};

// The template members need the complete GameObject; they are defined at the end of its header.
#include "platform/core/GameObject.h"
