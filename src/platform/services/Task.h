#pragma once
// The result of an asynchronous service call, with continuations in the style of the task
// libraries the SDKs are written against:
//   Task<int> check = Task<int>::Run([] { return Probe(); });
//   check.ContinueWith([](const Task<int>& t) { return t.Result() == 0; });
// Work and continuations run on the services' worker thread (TaskScheduler). A continuation runs
// once its antecedent has finished, whatever the outcome, on the thread that finished it; one
// attached to a task that has already finished is posted to the worker. An exception thrown by
// the work faults the task, and Result() rethrows it.
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/services/TaskScheduler.h"

namespace Services {

// Numbered like the task library the SDK wrappers were written for (5 = ran to completion).
enum class TaskStatus { WaitingToRun = 2, Running = 3, RanToCompletion = 5, Faulted = 7 };

template <class T>
class Task {
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  struct State {
    std::mutex mutex;
    std::condition_variable finished;
    TaskStatus status = TaskStatus::WaitingToRun;
    std::optional<Stored> value;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;
  };

 public:
  Task() = default;  // names no task

  bool IsValid() const { return _state != nullptr; }
  TaskStatus Status() const {
    const std::lock_guard lock(_state->mutex);
    return _state->status;
  }
  bool IsCompleted() const {
    const TaskStatus status = Status();
    return status == TaskStatus::RanToCompletion || status == TaskStatus::Faulted;
  }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }

  // Blocks until the task has finished. Never call it on the worker for a task still to run there.
  void Wait() const {
    std::unique_lock lock(_state->mutex);
    _state->finished.wait(lock, [&] { return Finished(*_state); });
  }
  std::exception_ptr Exception() const {
    Wait();
    const std::lock_guard lock(_state->mutex);
    return _state->error;
  }
  // Waits, then returns the value (nothing for Task<void>) or rethrows the task's error.
  decltype(auto) Result() const {
    Wait();
    if (const std::exception_ptr error = Exception()) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*_state->value);
  }

  template <class F>
  auto ContinueWith(F continuation) const {
    using R = std::invoke_result_t<F&, const Task&>;
    Task<R> next = Task<R>::Pending();
    auto step = [antecedent = *this, continuation = std::move(continuation), next]() mutable {
      next.Execute([&] { return continuation(antecedent); });
    };
    std::unique_lock lock(_state->mutex);
    if (!Finished(*_state)) {
      _state->continuations.emplace_back(std::move(step));
      return next;
    }
    lock.unlock();
    TaskScheduler::Post(std::move(step));
    return next;
  }

  template <class F>
  static Task Run(F work) {
    Task task = Pending();
    TaskScheduler::Post([task, work = std::move(work)]() mutable { task.Execute(work); });
    return task;
  }
  static Task FromResult(Stored value)
    requires(!std::is_void_v<T>)
  {
    Task task = Pending();
    task.Finish(TaskStatus::RanToCompletion, std::move(value), nullptr);
    return task;
  }
  static Task FromException(std::exception_ptr error) {
    Task task = Pending();
    task.Finish(TaskStatus::Faulted, std::nullopt, std::move(error));
    return task;
  }

 private:
  template <class U>
  friend class Task;

  static bool Finished(const State& state) {
    return state.status == TaskStatus::RanToCompletion || state.status == TaskStatus::Faulted;
  }
  static Task Pending() {
    Task task;
    task._state = std::make_shared<State>();
    return task;
  }

  template <class F>
  void Execute(F&& work) {
    {
      const std::lock_guard lock(_state->mutex);
      _state->status = TaskStatus::Running;
    }
    try {
      if constexpr (std::is_void_v<T>) {
        work();
        Finish(TaskStatus::RanToCompletion, std::monostate{}, nullptr);
      } else {
        Finish(TaskStatus::RanToCompletion, work(), nullptr);
      }
    } catch (...) {
      Finish(TaskStatus::Faulted, std::nullopt, std::current_exception());
    }
  }

  void Finish(TaskStatus status, std::optional<Stored> value, std::exception_ptr error) {
    std::vector<std::function<void()>> continuations;
    {
      const std::lock_guard lock(_state->mutex);
      _state->status = status;
      _state->value = std::move(value);
      _state->error = std::move(error);
      continuations.swap(_state->continuations);
    }
    _state->finished.notify_all();
    for (auto& continuation : continuations) continuation();
  }

  std::shared_ptr<State> _state;
};

}  // namespace Services
