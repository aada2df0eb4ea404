#pragma once
// A pool of reusable objects for mesh effects: Get hands out a released item (or makes one),
// Release takes it back. The pool owns every item it made, handed out or not, for its whole life.
// Giving back the item already on top is refused with an error; a release of an item deeper in
// the stack is not detected, so callers give back each item exactly once. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Debug.h"

namespace Quillbox::Effects {

template <class T>
class UIEffectObjectPool {
 public:
  using Action = std::function<void(T&)>;

  UIEffectObjectPool(Action actionOnGet, Action actionOnRelease)
      : actionOnGet(std::move(actionOnGet)), actionOnRelease(std::move(actionOnRelease)) {}

  T* Get() {
    T* item = nullptr;
    if (!stack.empty()) {
      item = stack.back();
      stack.pop_back();
    } else {
      made.push_back(std::make_unique<T>());
      item = made.back().get();
    }
    if (actionOnGet) actionOnGet(*item);
    return item;
  }

  void Release(T* item) {
    if (!item) return;
    if (!stack.empty() && stack.back() == item) {
      Debug::LogError("Error Interno. Intentando destruir el objeto que ya se ha lanzado de la piscina.");
      return;
    }
    if (actionOnRelease) actionOnRelease(*item);
    stack.push_back(item);
  }

  int countAll() const { return static_cast<int>(made.size()); }
  int countInactive() const { return static_cast<int>(stack.size()); }
  int countActive() const { return countAll() - countInactive(); }

 private:
  std::vector<T*> stack;  // released items, the most recent last
  Action actionOnGet;
  Action actionOnRelease;
  std::vector<std::unique_ptr<T>> made;
};

}  // namespace Quillbox::Effects
