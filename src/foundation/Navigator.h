#pragma once
// Moves between scenes by name with a back stack, telling observers about the scene being left
// and the scene being loaded. The load itself is requested from the runtime's scene manager.
#include <any>
#include <string>

#include "foundation/NavigationHistory.h"
#include "foundation/QuillbaseSubject.h"

namespace Quillbase::Navigators {

class Navigator {
 public:
  enum class NavigationType { None = 0, Push = 1, Pop = 2, Replace = 3 };

  class SceneChangeData {
   public:
    enum class EventKind { BeforeSceneUnload = 0, AfterSceneLoad = 1 };
    SceneChangeData(EventKind kind, std::string name) : Kind(kind), SceneName(std::move(name)) {}
    EventKind Kind;
    std::string SceneName;
  };
  using Observer = Events::IQuillbaseObserver<SceneChangeData>;

  static NavigationHistory& History();
  static Events::QuillbaseSubject<SceneChangeData>& SceneChangeSubject();
  static NavigationType LastNavigationType();
  static void SetLastNavigationType(NavigationType type);

  static void Push(const std::string& sceneName, std::any param = {});
  static void Replace(const std::string& sceneName, std::any param = {});
  static void Pop(int depth = 1);
  static void LoadScene(NavigationType navigationType);
  static void NotifyBeforeSceneUnload();
  static void NotifyAfterSceneLoad(const std::string& loadedSceneName);
  static void Clear() { History().Clear(); }
  static void AddObserver(Observer* observer) { SceneChangeSubject().Subscribe(observer); }
  static void RemoveObserver(Observer* observer) { SceneChangeSubject().Unsubscribe(observer); }

  // The top entry's parameter when it holds a T, otherwise T's default.
  template <class T>
  static T GetLatestParameter() {
    const Navigation latest = History().Latest();
    const T* value = std::any_cast<T>(&latest.Parameter);
    return value ? *value : T{};
  }
};

}  // namespace Quillbase::Navigators
