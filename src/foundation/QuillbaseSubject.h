#pragma once
// A list of observers in subscription order; the same observer may be subscribed more than once.
#include <algorithm>
#include <vector>

#include "foundation/IQuillbaseObserver.h"

namespace Quillbase::Events {

template <class T>
class QuillbaseSubject {
 public:
  void Subscribe(IQuillbaseObserver<T>* observer) { _observers.push_back(observer); }

  void Unsubscribe(IQuillbaseObserver<T>* observer) {
    const auto it = std::find(_observers.begin(), _observers.end(), observer);
    if (it != _observers.end()) _observers.erase(it);
  }

  // Walks a copy, so an observer that subscribes or unsubscribes while notified changes only the
  // next notification. An observer that throws ends the notification and the error reaches the sender.
  void Notify(T message) {
    const std::vector<IQuillbaseObserver<T>*> observers = _observers;
    for (IQuillbaseObserver<T>* observer : observers) observer->Notify(message);
  }

  size_t Count() const { return _observers.size(); }

 private:
  std::vector<IQuillbaseObserver<T>*> _observers;
};

}  // namespace Quillbase::Events
