#pragma once
// Waiting routines as C++20 coroutines, started on a Behaviour:
//   host.StartRoutine(DoAppear());
//   Routine DoAppear() { co_await Seconds(0.5f); co_await NextFrame(); co_await Child(); }
// A routine runs synchronously until its first wait; a child routine awaited with co_await runs
// the same way and the caller continues when the child ends.
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

struct RoutineState;

class Routine {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    RoutineState* root = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        const auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  bool done() const { return !_handle || _handle.done(); }
  Handle handle() const { return _handle; }

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      child.promise().continuation = parent;
      child.promise().root = parent.promise().root;
      return child;
    }
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && noexcept { return {_handle}; }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle _handle;
};

// Resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the first frame at least `seconds` of scaled game time after the wait began.
// The constructors let `Seconds(t)` and `Until(f)` build on compilers without parenthesised
// aggregate initialisation (clang 14, which the fuzz build uses).
struct Seconds {
  explicit Seconds(float time) : seconds(time) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// The same in unscaled time: a paused game (time scale 0) does not hold it up.
struct SecondsRealtime {
  explicit SecondsRealtime(float time) : seconds(time) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Checked at once and then once per frame; continues in the frame the condition holds.
struct Until {
  explicit Until(std::function<bool()> test) : condition(std::move(test)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Names a started routine so it can be stopped; reads as not running once it has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
  bool IsRunning() const;
  void Stop() const;
  bool operator==(const RoutineHandle& other) const { return !_state.owner_before(other._state) && !other._state.owner_before(_state); }

 private:
  std::weak_ptr<RoutineState> _state;
};
