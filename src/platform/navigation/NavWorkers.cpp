#include "platform/navigation/NavWorkers.h"

#include <algorithm>

#include "platform/core/Threads.h"

namespace {

// A helper that just finished keeps looking for the next job this many times before it sleeps:
// the crowd's phases follow each other within microseconds, a frame's next step does not.
constexpr int kSpins = 4000;

void Relax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

}  // namespace

NavWorkers::NavWorkers(unsigned lanes) {
  if (lanes == 0) lanes = Threads::Lanes(kMaxLanes);
  if constexpr (!Threads::kAvailable) lanes = 1;
  for (unsigned lane = 1; lane < lanes; ++lane) _helpers.emplace_back([this, lane] { Serve(lane); });
}

NavWorkers::~NavWorkers() {
  _stop.store(true);
  _wake.fetch_add(1, std::memory_order_release);
  _wake.notify_all();
  for (std::thread& helper : _helpers) helper.join();
}

void NavWorkers::Run(int count, int chunkSize, const Job& job) {
  if (count <= 0) return;
  chunkSize = std::max({chunkSize, 1, (count + kMaxChunks - 1) / kMaxChunks});
  const int chunks = (count + chunkSize - 1) / chunkSize;
  if (chunks == 1 || _helpers.empty()) {
    for (int begin = 0; begin < count; begin += chunkSize) job(0, begin, std::min(count, begin + chunkSize));
    return;
  }
  _job = &job;
  _count = count;
  _chunkSize = chunkSize;
  _done.store(0, std::memory_order_relaxed);
  const uint32_t generation = _wake.load(std::memory_order_relaxed) + 1;
  _claim.store(static_cast<uint64_t>(generation) << 32 | static_cast<uint64_t>(chunks) << 16, std::memory_order_release);
  Publish();
  Drain(0, generation);
  while (_done.load(std::memory_order_acquire) < chunks) Relax();
}

// A generation without chunks: the helpers wake, find nothing to take, and look for the next.
void NavWorkers::WakeUp() {
  if (!_helpers.empty()) Publish();
}

void NavWorkers::Publish() {
  _resting.store(false, std::memory_order_relaxed);
  _wake.fetch_add(1);
  if (_sleepers.load() > 0) _wake.notify_one();  // spinning helpers see the store by themselves
}

// Takes chunks of the given generation until none is left. A helper that wakes late finds the
// generation moved on and takes nothing, so it never touches a job that already returned.
void NavWorkers::Drain(unsigned lane, uint32_t generation) {
  for (;;) {
    uint64_t claim = _claim.load(std::memory_order_acquire);
    const int next = static_cast<int>(claim & 0xffffu);
    if ((claim >> 32) != generation || next >= static_cast<int>((claim >> 16) & 0xffffu)) return;
    if (!_claim.compare_exchange_weak(claim, claim + 1, std::memory_order_acq_rel)) continue;
    const int begin = next * _chunkSize;
    (*_job)(lane, begin, std::min(_count, begin + _chunkSize));
    _done.fetch_add(1, std::memory_order_release);
  }
}

void NavWorkers::Serve(unsigned lane) {
  uint32_t seen = 0;
  for (;;) {
    for (int i = 0; i < kSpins && _wake.load(std::memory_order_acquire) == seen && !_resting.load(std::memory_order_relaxed); ++i)
      Relax();
    _sleepers.fetch_add(1);
    _wake.wait(seen);
    if (_sleepers.fetch_sub(1) > 1) _wake.notify_one();  // the next sleeper, if any
    if (_stop.load()) return;
    seen = _wake.load(std::memory_order_acquire);
    Drain(lane, seen);
  }
}
