/*
 * Passes each call on to the current Runtime, which holds the active scene and the sceneLoaded
 * event.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Runtime.h"

namespace SceneManager {

void LoadScene(const std::string& name) { Runtime::Current().RequestSceneLoad(name); }
Scene& GetActiveScene() { return Runtime::Current().activeScene(); }
Event<Scene&>& sceneLoaded() { return Runtime::Current().sceneLoaded(); }

}  // namespace SceneManager
