#pragma once
// Switches all UI input off and on with a stack of saved states, so nested screens can block input
// while they animate and still give back exactly what was there before they opened:
//   PushState(false) ... OverwriteState(true/false) ... PopState()
// Every push is matched by one pop. The stack survives scene loads; the cached event system is
// forgotten before a scene unloads. With no event system in the scenes the calls switch nothing,
// and a push saves "on", the state of a scene without one.
#include <stack>

#include "foundation/Navigator.h"
#include "platform/core/Ref.h"

class EventSystem;

namespace Quillbox::UserInterfaces {

class EventSystemManager final : public Quillbase::Navigators::Navigator::Observer {
 public:
  // Made on first use, registered with the navigator for scene changes.
  static EventSystemManager& Instance();

  void PushState(bool enabled);
  // Restores the top state; nothing on an empty stack.
  void PopState();
  void OverwriteState(bool enabled);
  void ClearStates();
  // The scenes' event system (switched on or off), cached; null when there is none.
  EventSystem* GetEventSystem();
  size_t depth() const { return _enableState.size(); }

  void Notify(Quillbase::Navigators::Navigator::SceneChangeData eventData) override;

 private:
  EventSystemManager() = default;
  void Apply(bool enabled);

  Ref<EventSystem> _eventSystem;
  std::stack<bool> _enableState;
};

}  // namespace Quillbox::UserInterfaces
