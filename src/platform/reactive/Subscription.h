#pragma once
// A running subscription to a stream. Copies share it; Dispose ends it, once. Dropping the handle
// does not end it: like an event listener it lives until disposed, or until the component it was
// added to is destroyed.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Subscription {
 public:
  Subscription() = default;  // an empty handle reads as disposed
  explicit Subscription(std::function<void()> onDispose);

  void Dispose() const;
  // Also true from the moment a component it was added to is destroyed.
  bool IsDisposed() const;
  // Ties it to the component's life. Nothing watches the component: its stream checks the tie
  // before each delivery, so nothing is delivered once the component is destroyed (at the end of
  // the frame its destruction was asked in), and the stream drops the subscription at its next
  // value or subscriber.
  Subscription AddTo(Component& component) const;

 private:
  struct State {
    bool disposed = false;
    std::function<void()> onDispose;
    std::vector<Ref<Component>> owners;
  };
  std::shared_ptr<State> _state;
};
