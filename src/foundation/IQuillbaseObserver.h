/*
 * Receives events by value; the subject keeps only a raw pointer to it.
 */
#pragma once

namespace Quillbase::Events {

template <class T>
class IQuillbaseObserver {
 public:
  virtual ~IQuillbaseObserver() = default;
  virtual void Notify(T eventData) = 0;
};

}  // namespace Quillbase::Events
