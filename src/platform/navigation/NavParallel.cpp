#include "platform/navigation/NavParallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Threads.h"

namespace {

// A few threads kept for the life of the program: a stage loads its mesh in a couple of
// milliseconds, and starting threads for each build cost about as much as the build.
// One job runs at a time; a second caller waits for the first to finish.
class BuildPool {
 public:
  static BuildPool& Instance() {
    static BuildPool pool;
    return pool;
  }

  bool Run(size_t count, const std::function<bool(size_t)>& work) {
    const std::lock_guard<std::mutex> caller(_callers);
    {
      const std::lock_guard<std::mutex> lock(_mutex);
      _work = &work;
      _count = count;
      _next = 0;
      _failed = false;
      _finished = 0;
      ++_generation;
    }
    _wake.notify_all();
    Drain();
    // Every helper takes part in every job, so none is still reading this one when the next begins.
    std::unique_lock<std::mutex> lock(_mutex);
    _done.wait(lock, [&] { return _finished == _helpers.size(); });
    _work = nullptr;
    return !_failed;
  }

 private:
  BuildPool() {
    const unsigned threads = Threads::Lanes(8);
    for (unsigned i = 1; i < threads; ++i) _helpers.emplace_back([this] { Serve(); });
  }
  ~BuildPool() {
    {
      const std::lock_guard<std::mutex> lock(_mutex);
      _stop = true;
    }
    _wake.notify_all();
    for (std::thread& t : _helpers) t.join();
  }

  void Serve() {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
      _wake.wait(lock, [&] { return _stop || _generation != seen; });
      if (_stop) return;
      seen = _generation;
      lock.unlock();
      Drain();
      lock.lock();
      if (++_finished == _helpers.size()) _done.notify_all();
    }
  }

  void Drain() {
    for (size_t i = _next++; i < _count; i = _next++)
      if (!(*_work)(i)) _failed = true;
  }

  std::mutex _callers;
  std::mutex _mutex;
  std::condition_variable _wake, _done;
  const std::function<bool(size_t)>* _work = nullptr;
  size_t _count = 0;
  std::atomic<size_t> _next{0};
  std::atomic<bool> _failed{false};
  size_t _finished = 0;  // helpers done with the current job
  uint64_t _generation = 0;
  bool _stop = false;
  std::vector<std::thread> _helpers;
};

}  // namespace

bool NavParallelFor(size_t count, const std::function<bool(size_t)>& work) {
  if (count <= 1) return count == 0 || work(0);
  return BuildPool::Instance().Run(count, work);
}
