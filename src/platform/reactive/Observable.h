#pragma once
// A stream of values to subscribe to, with the two filters the UI needs:
//   clicks.ThrottleFirst(0.5f).Subscribe(handler).AddTo(*this);
//   clicks.First().Subscribe(handler);
// Each subscription gets its own filter state, so subscribing again starts afresh.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/reactive/Subscription.h"

namespace ObservableClock {
// Scaled game time of the current runtime; it stands still without one.
int64_t NowMicros();
// A negative or non-finite time is reported naming the operator and read as 0.
int64_t ToMicros(float seconds, const char* what);
}  // namespace ObservableClock

template <class T>
class Observable {
 public:
  using Observer = std::function<void(const T&)>;
  using Source = std::function<Subscription(Observer)>;

  explicit Observable(Source source) : _source(std::move(source)) {}

  Subscription Subscribe(Observer observer) const { return _source(std::move(observer)); }

  // Passes a value, then drops every value that comes less than `seconds` of game time after it;
  // one that comes exactly `seconds` later passes.
  Observable ThrottleFirst(float seconds) const;
  // Passes the first value only, and then ends the subscription.
  Observable First() const;

 private:
  Source _source;
};

template <class T>
Observable<T> Observable<T>::ThrottleFirst(float seconds) const {
  const int64_t window = ObservableClock::ToMicros(seconds, "ThrottleFirst");
  return Observable([source = _source, window](Observer observer) {
    auto passedAt = std::make_shared<std::optional<int64_t>>();
    return source([passedAt, window, observer = std::move(observer)](const T& value) {
      const int64_t now = ObservableClock::NowMicros();
      // Time running backwards means another runtime: the old window no longer applies.
      if (*passedAt && now >= **passedAt && now - **passedAt < window) return;
      *passedAt = now;
      observer(value);
    });
  });
}

template <class T>
Observable<T> Observable<T>::First() const {
  return Observable([source = _source](Observer observer) {
    auto self = std::make_shared<Subscription>();
    *self = source([self, observer = std::move(observer)](const T& value) {
      if (self->IsDisposed()) return;
      self->Dispose();  // before the call, so a value sent from inside it is not delivered
      observer(value);
    });
    return *self;
  });
}
