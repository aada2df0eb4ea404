/*
 * Keeps a cached event system and a stack of on/off values. A push saves the current state before
 * it applies the new one, and a pop applies what was saved, so the two have to nest. The
 * navigator's notice of an unload drops the cache, and the next call searches again.
 */
#include "ui_toolkit/EventSystemManager.h"

#include "platform/core/Objects.h"
#include "platform/ui/EventSystem.h"

namespace Quillbox::UserInterfaces {

using Quillbase::Navigators::Navigator;

EventSystemManager& EventSystemManager::Instance() {
  static EventSystemManager* instance = [] {
    auto* made = new EventSystemManager();  // lives for the whole process, like the navigator
    Navigator::AddObserver(made);
    return made;
  }();
  return *instance;
}

EventSystem* EventSystemManager::GetEventSystem() {
  if (!_eventSystem) _eventSystem = FindObjectOfType<EventSystem>();
  return _eventSystem.get();
}

void EventSystemManager::Apply(bool enabled) {
  if (EventSystem* system = GetEventSystem()) system->SetEnabled(enabled);
}

void EventSystemManager::PushState(bool enabled) {
  const EventSystem* system = GetEventSystem();
  _enableState.push(system ? system->enabled() : true);
  Apply(enabled);
}

void EventSystemManager::PopState() {
  if (_enableState.empty()) return;
  const bool restored = _enableState.top();
  _enableState.pop();
  Apply(restored);
}

// Saves nothing, so the value that the matching pop restores stays the same.
void EventSystemManager::OverwriteState(bool enabled) { Apply(enabled); }

// Forgets the saved values without applying one; input stays as it is.
void EventSystemManager::ClearStates() { _enableState = {}; }

void EventSystemManager::Notify(Navigator::SceneChangeData eventData) {
  if (eventData.Kind == Navigator::SceneChangeData::EventKind::BeforeSceneUnload) _eventSystem = nullptr;
}

}  // namespace Quillbox::UserInterfaces
