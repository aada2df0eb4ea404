/*
 * Keeps one state behind all copies of a handle: ending it marks that state, forgets the owners,
 * then runs the callback once.
 */
#include "platform/reactive/Subscription.h"

#include <algorithm>

Subscription::Subscription(std::function<void()> onDispose) : _state(std::make_shared<State>()) {
  _state->onDispose = std::move(onDispose);
}

void Subscription::Dispose() const {
  if (!_state || _state->disposed) return;
  _state->disposed = true;
  _state->owners.clear();
  // Held in a local, so the callback outlives the shared state if running it drops the last
  // handle.
  const std::function<void()> onDispose = std::move(_state->onDispose);
  _state->onDispose = nullptr;
  if (onDispose) onDispose();
}

bool Subscription::IsDisposed() const {
  if (!_state) return true;
  const auto& owners = _state->owners;
  if (!_state->disposed && std::any_of(owners.begin(), owners.end(), [](const Ref<Component>& c) { return !c; })) {
    Dispose();
  }
  return _state->disposed;
}

Subscription Subscription::AddTo(Component& component) const {
  if (_state && !_state->disposed) _state->owners.emplace_back(&component);
  return *this;
}
