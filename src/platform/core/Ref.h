#pragma once
// Weak handle to a scene object or component: reads null once its target is destroyed.
#include <cstddef>
#include <memory>

#include "platform/core/Object.h"

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _life(target ? target->Life() : nullptr), _target(target) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return _life && _life->object ? _target : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // The target as U through its dynamic type, or null: for a holder that sees T only declared
  // and U as an interface T implements.
  template <class U>
  U* As() const {
    return _life ? dynamic_cast<U*>(_life->object) : nullptr;
  }

  // Handles to two different destroyed targets compare equal, since both read null.
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::shared_ptr<LifeToken> _life;
  T* _target = nullptr;
};
