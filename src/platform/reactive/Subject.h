#pragma once
// A stream that its owner pushes values into:
//   Subject<> clicked;  clicked.OnNext();  clicked.Subscribe([](Unit) { ... });
//   Subject<int> scored;  scored.ThrottleFirst(0.5f).Subscribe([](const int& n) { ... });
// Observers run synchronously in the order they subscribed. Subscribing or disposing during a
// delivery is safe: a new subscriber first gets the next value, a disposed one gets no more, even
// later in the same delivery. Disposing a subscription after its subject is gone is harmless.
#include <algorithm>
#include <concepts>
#include <memory>
#include <vector>

#include "platform/reactive/Observable.h"
#include "platform/reactive/Subscription.h"

// The value of a stream of bare events.
struct Unit {
  bool operator==(const Unit&) const = default;
};

template <class T = Unit>
class Subject {
 public:
  using Observer = std::function<void(const T&)>;

  Subject() = default;
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value);
  void OnNext()
    requires std::same_as<T, Unit>
  {
    OnNext(Unit{});
  }

  Subscription Subscribe(Observer observer) const { return AsObservable().Subscribe(std::move(observer)); }
  Observable<T> AsObservable() const;
  Observable<T> ThrottleFirst(float seconds) const { return AsObservable().ThrottleFirst(seconds); }
  Observable<T> First() const { return AsObservable().First(); }

  // Whether any subscription is still live.
  bool HasObservers() const;

 private:
  struct Entry {
    Subscription subscription;
    Observer observer;
  };
  struct Core {
    std::vector<Entry> entries;
    int depth = 0;  // deliveries in progress; entries are dropped only outside them
    void DropEnded() {
      if (depth > 0) return;
      ++depth;  // ending a subscription here calls back into this
      std::erase_if(entries, [](const Entry& e) { return e.subscription.IsDisposed(); });
      --depth;
    }
  };

  std::shared_ptr<Core> _core = std::make_shared<Core>();
};

template <class T>
void Subject<T>::OnNext(const T& value) {
  const std::shared_ptr<Core> core = _core;  // an observer may destroy this subject
  ++core->depth;
  const size_t count = core->entries.size();
  for (size_t i = 0; i < count; ++i) {
    const Entry entry = core->entries[i];  // copied: observers may subscribe more
    if (!entry.subscription.IsDisposed()) entry.observer(value);
  }
  --core->depth;
  core->DropEnded();
}

template <class T>
Observable<T> Subject<T>::AsObservable() const {
  const std::weak_ptr<Core> weak = _core;
  return Observable<T>([weak](Observer observer) {
    const std::shared_ptr<Core> core = weak.lock();
    if (!core) return Subscription();
    core->DropEnded();  // those of destroyed components too, so they do not pile up
    Subscription subscription([weak] {
      if (const auto c = weak.lock()) c->DropEnded();
    });
    core->entries.push_back({subscription, std::move(observer)});
    return subscription;
  });
}

template <class T>
bool Subject<T>::HasObservers() const {
  Core& core = *_core;
  ++core.depth;  // checking a tie may end a subscription, which must not drop entries under us
  const bool any = std::any_of(core.entries.begin(), core.entries.end(),
                               [](const Entry& e) { return !e.subscription.IsDisposed(); });
  --core.depth;
  core.DropEnded();
  return any;
}
