// W1 "crowd chase", the game's performance record: N capsule agents on a navigation mesh chase a
// kinematic runner up and down a 200-unit floor among four static boxes and 30 loose crates.
// Each run is 200 warm-up frames and 2000 timed frames of exactly 1/40 s; the figures are the
// per-frame mean, median, p95 and maximum, and the process's resident memory at the end.
// Three repetitions per N; the aggregate "median" row is the record.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "W1Scene.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

// Linux reports the value in kB after the label: "VmRSS: 204800 kB" gives 200. Where the file
// cannot be read the result is 0.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}

void RunW1(benchmark::State& state, unsigned lanes) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::unique_ptr<W1::World> world = W1::BuildWorld(count, lanes, NOZZLE_ASSETS_DIR);
    std::vector<double> frames = W1::TimeFrames(*world);
    double total = 0.0;
    for (double ms : frames) total += ms;
    state.SetIterationTime(total / 1000.0);
    std::sort(frames.begin(), frames.end());
    state.counters["mean_ms"] = total / W1::kTimedFrames;
    state.counters["median_ms"] = W1::Percentile(frames, 0.5);
    state.counters["p95_ms"] = W1::Percentile(frames, 0.95);
    state.counters["max_ms"] = frames.back();
    state.counters["rss_mb"] = ResidentMegabytes();
    state.counters["on_mesh"] = static_cast<double>(world->navigation.AgentCount(*world->surface));
    state.counters["caught"] = static_cast<double>(W1::Caught(*world));
  }
}
void W1CrowdChase(benchmark::State& state) { RunW1(state, 0); }
BENCHMARK(W1CrowdChase)
    ->Arg(50)->Arg(150)->Arg(500)->Arg(1000)
    ->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
    ->UseManualTime()->Unit(benchmark::kMillisecond);

// The same with the crowd stepped on the calling thread alone, to see what the workers bring.
void W1CrowdChaseOnOneThread(benchmark::State& state) { RunW1(state, 1); }
BENCHMARK(W1CrowdChaseOnOneThread)
    ->Arg(150)->Arg(500)->Arg(1000)
    ->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)
    ->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
