#pragma once
// Scene loading by name: the new scene replaces the active one at the end of the frame.
#include <string>

#include "platform/core/Event.h"

class Scene;

namespace SceneManager {

void LoadScene(const std::string& name);
Scene& GetActiveScene();
Event<Scene&>& sceneLoaded();

}  // namespace SceneManager
