/*
 * Turns push, replace and pop into a change of the history followed by a load of whichever scene
 * is then on top. Observers hear of the old scene before the history changes and of the new one
 * right after its load is requested. The history, the subject and the last navigation type are
 * static state shared by all callers.
 */
#include "foundation/Navigator.h"

#include "platform/core/SceneManager.h"

namespace Quillbase::Navigators {
namespace {
Navigator::NavigationType g_lastNavigationType = Navigator::NavigationType::None;
}

NavigationHistory& Navigator::History() {
  static NavigationHistory history;
  return history;
}

Events::QuillbaseSubject<Navigator::SceneChangeData>& Navigator::SceneChangeSubject() {
  static Events::QuillbaseSubject<SceneChangeData> subject;
  return subject;
}

Navigator::NavigationType Navigator::LastNavigationType() { return g_lastNavigationType; }
void Navigator::SetLastNavigationType(NavigationType type) { g_lastNavigationType = type; }

void Navigator::Push(const std::string& sceneName, std::any param) {
  // Has to come before the history changes, since the name sent is read from the top entry.
  NotifyBeforeSceneUnload();
  History().Push(sceneName, std::move(param));
  LoadScene(NavigationType::Push);
}

void Navigator::Replace(const std::string& sceneName, std::any param) {
  NotifyBeforeSceneUnload();
  History().Pop(1);
  History().Push(sceneName, std::move(param));
  LoadScene(NavigationType::Replace);
}

void Navigator::Pop(int depth) {
  NotifyBeforeSceneUnload();
  History().Pop(depth);
  LoadScene(NavigationType::Pop);
}

void Navigator::LoadScene(NavigationType navigationType) {
  // Popping the last entry leaves nothing to load: no request is made and the last navigation type
  // keeps its value.
  if (History().IsEmpty()) return;
  const Navigation top = History().Latest();
  if (!top.IsValid()) return;
  g_lastNavigationType = navigationType;
  SceneManager::LoadScene(top.SceneName);
  // Sent in the same frame as the request: the new scene's objects do not exist yet.
  NotifyAfterSceneLoad(top.SceneName);
}

void Navigator::NotifyBeforeSceneUnload() {
  const Navigation top = History().Latest();
  if (!top.IsValid()) return;
  SceneChangeSubject().Notify(SceneChangeData(SceneChangeData::EventKind::BeforeSceneUnload, top.SceneName));
}

void Navigator::NotifyAfterSceneLoad(const std::string& loadedSceneName) {
  SceneChangeSubject().Notify(SceneChangeData(SceneChangeData::EventKind::AfterSceneLoad, loadedSceneName));
}

}  // namespace Quillbase::Navigators
