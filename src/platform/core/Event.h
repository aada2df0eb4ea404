#pragma once
// Multicast event: listeners run synchronously in the order added. Adding or removing during a
// call is safe: a listener added during a call is first called by the next one, a removed one is
// not called again, even later in the same call.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Handle = uint64_t;

  Handle Add(Handler handler) { return AddKeyed(nullptr, {}, std::move(handler)); }

  // Member-function listener, removable by the same (object, method) pair like a delegate.
  template <class T, class R>
  Handle Add(T* object, R (T::*method)(Args...)) {
    return AddKeyed(object, MethodKey(method), [object, method](Args... args) { (object->*method)(args...); });
  }
  template <class T, class R>
  void Remove(T* object, R (T::*method)(Args...)) {
    RemoveIf([&](const Listener& l) { return l.object == object && l.method == MethodKey(method); });
  }
  void Remove(Handle handle) {
    RemoveIf([&](const Listener& l) { return l.handle == handle; });
  }
  void Clear() {
    for (Listener& l : _listeners) l.removed = true;
    Compact();
  }

  void Invoke(Args... args) {
    ++_depth;
    const size_t count = _listeners.size();
    for (size_t i = 0; i < count; ++i) {
      if (_listeners[i].removed) continue;
      Handler handler = _listeners[i].handler;  // the vector may grow while it runs
      handler(args...);
    }
    --_depth;
    Compact();
  }

  size_t Count() const {
    size_t n = 0;
    for (const Listener& l : _listeners) n += l.removed ? 0 : 1;
    return n;
  }

 private:
  struct Listener {
    Handle handle;
    const void* object;
    std::vector<unsigned char> method;
    Handler handler;
    bool removed = false;
  };

  template <class M>
  static std::vector<unsigned char> MethodKey(M method) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&method);
    return {bytes, bytes + sizeof(M)};
  }

  Handle AddKeyed(const void* object, std::vector<unsigned char> method, Handler handler) {
    const Handle handle = ++_nextHandle;
    _listeners.push_back({handle, object, std::move(method), std::move(handler)});
    return handle;
  }

  template <class Pred>
  void RemoveIf(Pred pred) {
    for (Listener& l : _listeners) {
      if (!l.removed && pred(l)) {
        l.removed = true;
        break;  // like a delegate: one removal takes the first match only
      }
    }
    Compact();
  }

  void Compact() {
    if (_depth > 0) return;
    std::erase_if(_listeners, [](const Listener& l) { return l.removed; });
  }

  std::vector<Listener> _listeners;
  Handle _nextHandle = 0;
  int _depth = 0;
};
