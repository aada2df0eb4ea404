#pragma once
// An event whose listeners are wired in data: [{"target": "@Bridge1:Bridge", "method": "OnGroupEvent"}].
// Wired listeners run first, in the authored order, then the ones added in code.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

template <class... Args>
class WiredEvent {
 public:
  struct WiredListener {
    Ref<Component> target;
    std::string method;
    std::function<void(Object&, Args...)> call;
  };

  void Invoke(Args... args) {
    const std::vector<WiredListener> wired = _wired;  // a listener may rewire while it runs
    for (const WiredListener& l : wired) {
      if (Component* target = l.target.get()) l.call(*target, args...);
    }
    _runtime.Invoke(args...);
  }

  typename Event<Args...>::Handle AddListener(std::function<void(Args...)> listener) {
    return _runtime.Add(std::move(listener));
  }
  void RemoveListener(typename Event<Args...>::Handle handle) { _runtime.Remove(handle); }
  void RemoveAllListeners() { _runtime.Clear(); }

  const std::vector<WiredListener>& wired() const { return _wired; }
  std::vector<WiredListener>& wired() { return _wired; }
  size_t GetPersistentEventCount() const { return _wired.size(); }

 private:
  std::vector<WiredListener> _wired;
  Event<Args...> _runtime;
};
