#include "platform/navigation/NavParallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

bool NavParallelFor(size_t count, const std::function<bool(size_t)>& work) {
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  const auto run = [&] {
    for (size_t i = next++; i < count; i = next++)
      if (!work(i)) failed = true;
  };
  const size_t threads = std::min<size_t>({count, std::max(1u, std::thread::hardware_concurrency()), 8});
  std::vector<std::thread> workers;
  for (size_t i = 1; i < threads; ++i) workers.emplace_back(run);
  run();
  for (std::thread& t : workers) t.join();
  return !failed;
}
