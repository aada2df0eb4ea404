#pragma once
// Internal to the navigation layer: a few helper threads that run one job over an index range
// together with the calling thread. The range is cut into chunks of a fixed size whatever the
// number of threads, and each chunk is one piece of work, so a job whose items only write their
// own state gives the same result however the chunks fall on the threads.
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

class NavWorkers {
 public:
  // lane is 0 for the calling thread and 1..lanes()-1 for the helpers; items [begin, end).
  using Job = std::function<void(unsigned lane, int begin, int end)>;

  // Threads in all, the caller included; 0 picks from the machine's cores (at most kMaxLanes).
  explicit NavWorkers(unsigned lanes = 0);
  ~NavWorkers();
  NavWorkers(const NavWorkers&) = delete;
  NavWorkers& operator=(const NavWorkers&) = delete;

  static constexpr unsigned kMaxLanes = 4;
  unsigned lanes() const { return static_cast<unsigned>(_helpers.size()) + 1; }

  // Runs job over [0, count) in chunks of chunkSize items and returns when every chunk is done.
  // A range of one chunk runs on the caller alone.
  void Run(int count, int chunkSize, const Job& job);
  // Gets sleeping helpers out of the kernel ahead of the jobs to come, so the first does not wait
  // for them; they look for work until Rest.
  void WakeUp();
  // No job follows for a while (the frame's crowd steps are done): the helpers sleep at once.
  void Rest() { _resting.store(true, std::memory_order_relaxed); }

 private:
  void Serve(unsigned lane);
  void Drain(unsigned lane, uint32_t generation);
  // Publishes the next generation and wakes one sleeper; each helper that wakes wakes the next,
  // so the caller pays for one wake-up whatever the number of helpers.
  void Publish();

  std::vector<std::thread> _helpers;
  std::atomic<uint32_t> _wake{0};     // the generation of the latest job; helpers wait on it
  // generation << 32 | chunk count << 16 | next chunk to take: one word, so a helper still in an
  // earlier job can never take a chunk of the next one.
  std::atomic<uint64_t> _claim{0};
  std::atomic<int> _done{0};          // chunks finished in the current generation
  std::atomic<int> _sleepers{0};      // helpers that may be waiting in the kernel
  std::atomic<bool> _resting{false};  // helpers go to sleep instead of looking for work
  std::atomic<bool> _stop{false};
  const Job* _job = nullptr;
  int _count = 0;
  int _chunkSize = 1;
  static constexpr int kMaxChunks = 0xffff;
};
