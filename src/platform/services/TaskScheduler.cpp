#include "platform/services/TaskScheduler.h"

#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/Debug.h"
#include "platform/core/Threads.h"

namespace Services {
namespace {

constexpr std::chrono::seconds kExitWait{2};

class Worker {
 public:
  // Jobs log, so the log has to be made first: the exit's drain below then runs before the log
  // is torn down.
  Worker() { Debug::LogVerbose("services: worker thread ready"); }

  // At exit the queued work gets a bounded time to finish. A job still stuck after it (a service
  // that never answers) is left to end with the process instead of holding the exit forever;
  // the worker itself is never destroyed, so that job never touches freed state.
  void DrainAtExit() {
    std::unique_lock lock(_mutex);
    _stopping = true;
    _wake.notify_all();
    if (_idle.wait_for(lock, kExitWait, [this] { return _jobs.empty() && !_busy; })) return;
    Debug::LogWarning("services: a job is still running at exit; it is left unfinished");
  }

  void Post(std::function<void()> job) {
    if constexpr (!Threads::kAvailable) return RunOnCaller(std::move(job));
    {
      const std::lock_guard lock(_mutex);
      _jobs.push_back(std::move(job));
      if (!_thread.joinable()) {
        _thread = std::thread([this] { Run(); });
        _threadId = _thread.get_id();
      }
    }
    _wake.notify_all();
  }

  void WaitIdle() {
    if (IsWorkerThread()) {
      Debug::LogError("A service job waited for the worker it runs on; it would never wake");
      return;
    }
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
  }

  bool IsWorkerThread() {
    if constexpr (!Threads::kAvailable) return _busy;
    const std::lock_guard lock(_mutex);
    return std::this_thread::get_id() == _threadId;
  }

 private:
  // Without threads the caller is the worker: a job posted from outside runs at once, followed by
  // the jobs it posts, in order; one posted from inside a job waits for its turn in the queue.
  void RunOnCaller(std::function<void()> job) {
    _jobs.push_back(std::move(job));
    if (_busy) return;
    _busy = true;
    while (!_jobs.empty()) {
      const std::function<void()> next = std::move(_jobs.front());
      _jobs.pop_front();
      RunGuarded(next);
    }
    _busy = false;
  }

  void Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
      _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
      if (_jobs.empty()) return;  // stopping, and nothing left to finish
      std::function<void()> job = std::move(_jobs.front());
      _jobs.pop_front();
      _busy = true;
      lock.unlock();
      RunGuarded(job);
      lock.lock();
      _busy = false;
      if (_jobs.empty()) _idle.notify_all();
    }
  }

  static void RunGuarded(const std::function<void()>& job) {
    try {
      job();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("A service job stopped by an error: ") + e.what());
    } catch (...) {
      Debug::LogError("A service job stopped by an unknown error");
    }
  }

  std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<std::function<void()>> _jobs;
  std::thread _thread;
  std::thread::id _threadId;
  bool _busy = false;
  bool _stopping = false;
};

Worker& TheWorker() {
  static Worker* const worker = [] {
    auto* made = new Worker();
    std::atexit([] { TheWorker().DrainAtExit(); });
    return made;
  }();
  return *worker;
}

}  // namespace

void TaskScheduler::Post(std::function<void()> job) { TheWorker().Post(std::move(job)); }
void TaskScheduler::WaitIdle() { TheWorker().WaitIdle(); }
bool TaskScheduler::IsWorkerThread() { return TheWorker().IsWorkerThread(); }

}  // namespace Services
