// W1 in the web build, where Google Benchmark is not built: the same scene and frames as
// bench_w1's W1CrowdChaseOnOneThread (the browser has one thread), three runs per agent count,
// the median of their means printed with the mean, median and p95 of each run (ms per frame).
//   node --no-experimental-fetch tools/web/node_run.js build/web-cmake/bench/web/w1_timing.js [N...]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "W1Scene.h"

namespace {

constexpr int kRuns = 3;

double Mean(const std::vector<double>& frames) {
  double total = 0.0;
  for (double ms : frames) total += ms;
  return total / static_cast<double>(frames.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {150, 500};
  for (const int count : counts) {
    std::vector<double> means;
    for (int run = 0; run < kRuns; ++run) {
      const auto world = W1::BuildWorld(count, 1, NOZZLE_ASSETS_DIR);
      std::vector<double> frames = W1::TimeFrames(*world);
      std::sort(frames.begin(), frames.end());
      means.push_back(Mean(frames));
      std::printf("W1 N=%d run %d: mean %.3f median %.3f p95 %.3f ms, caught %ld\n", count, run + 1, means.back(),
                  W1::Percentile(frames, 0.5), W1::Percentile(frames, 0.95), W1::Caught(*world));
    }
    std::sort(means.begin(), means.end());
    std::printf("W1 N=%d median of %d means: %.3f ms\n", count, kRuns, means[kRuns / 2]);
  }
  return 0;
}
