#pragma once
// Object-level operations over the loaded scenes: destroy, keep across loads, find by type.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

// Takes effect at the end of the frame; the object and its children then read as destroyed.
inline void Destroy(GameObject* object) {
  if (object) Runtime::Current().Destroy(*object);
}
inline void Destroy(Component* component) {
  if (component) Runtime::Current().Destroy(*component);
}
inline void DontDestroyOnLoad(GameObject* object) {
  if (object) Runtime::Current().DontDestroyOnLoad(*object);
}

// Visits the active objects of the active scene, then of the persistent one, in hierarchy order.
template <class F>
void ForEachActiveObject(F&& visitor) {
  Runtime& rt = Runtime::Current();
  for (Scene* scene : {&rt.activeScene(), &rt.persistentScene()}) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      bool keepGoing = true;
      root->Walk(
          [&](GameObject& go) {
            keepGoing = keepGoing && visitor(go);
            return keepGoing;
          },
          false);
      if (!keepGoing) return;
    }
  }
}

// The first component of type T on an active object, in hierarchy order.
template <class T>
T* FindObjectOfType() {
  T* found = nullptr;
  ForEachActiveObject([&](GameObject& go) {
    found = go.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> found;
  ForEachActiveObject([&](GameObject& go) {
    for (T* c : go.GetComponents<T>()) found.push_back(c);
    return true;
  });
  return found;
}
