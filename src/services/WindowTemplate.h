#pragma once
// Making an app window from its template under a UI parent. A template that is missing, broken or
// without the window's component is named in the log, and nothing of it is left in the scene.
#include <string>

#include "platform/core/GameObject.h"

class Transform;

namespace App::Libs::WindowTemplate {

// The template's copy under `parent` (keeping its local placement); null when it cannot be loaded.
GameObject* Instantiate(const std::string& path, Transform* parent);
// Logs that `what` cannot be made from `path` and takes away what was made of it (may be null).
void Refuse(GameObject* made, const std::string& what, const std::string& path);

template <class T>
T* Make(const std::string& path, Transform* parent, const std::string& what) {
  GameObject* made = Instantiate(path, parent);
  T* window = made ? made->GetComponent<T>() : nullptr;
  if (!window) Refuse(made, what, path);
  return window;
}

}  // namespace App::Libs::WindowTemplate
