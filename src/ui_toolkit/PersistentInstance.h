#pragma once
// Makes the one instance of a toolkit overlay that lives for the whole process: the template at
// `path` instantiated and kept across scene loads. Null, with the reason logged, when the template
// is missing or has no T on its root.
#include <string>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/Objects.h"

namespace Quillbox::UserInterfaces {

template <class T>
T* InstantiatePersistent(const std::string& path, const std::string& what) {
  const std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(path);
  GameObject* made = prefab ? Instantiate(*prefab) : nullptr;
  T* component = made ? made->GetComponent<T>() : nullptr;
  if (!component) {
    Debug::LogError("The " + what + " cannot be made from '" + path + "'");
    if (made) Destroy(made);
    return nullptr;
  }
  DontDestroyOnLoad(made);
  return component;
}

}  // namespace Quillbox::UserInterfaces
