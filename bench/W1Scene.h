#pragma once
// W1 "crowd chase", the game's performance record: N capsule agents on a navigation mesh chase a
// kinematic runner up and down a 200-unit floor among four static boxes and 30 loose crates, in
// frames of exactly 1/40 s. The scene, shared by the benchmark (bench_w1.cpp) and the web build's
// timing program (web/w1_timing.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetSystem.h"
#include "platform/core/Runtime.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/NullRenderBackend.h"
#include "platform/render/RenderSystem.h"

class NavMeshSurface;

namespace W1 {

constexpr int64_t kFrameMicros = 25000;  // 1/40 s: 1, 1, 1, 2 physics steps a frame
constexpr int kWarmUpFrames = 200;
constexpr int kTimedFrames = 2000;

class Catcher;
class Director;

// The systems of a headless game launch, without sound or UI; the crowd on `lanes` threads
// (0: as the game picks).
struct World {
  World(unsigned lanes, const std::string& assets) : assets(runtime, assets), physics(runtime, assets), navigation(runtime, lanes) {}
  Runtime runtime;
  AssetSystem assets;
  PhysicsWorld physics;
  NavigationSystem navigation;
  NullRenderBackend backend;
  RenderSystem render{runtime, backend};
  Catcher* catcher = nullptr;
  Director* director = nullptr;
  NavMeshSurface* surface = nullptr;
};

std::unique_ptr<World> BuildWorld(int agents, unsigned lanes, const std::string& assets);
// Runs the warm-up, then times each of the timed frames on a steady clock (ms).
std::vector<double> TimeFrames(World& world);
// Bodies that entered the runner's trigger volume so far.
long Caught(const World& world);
// The value at `fraction` (0.5: the median) of frame times sorted in ascending order.
double Percentile(std::vector<double> sorted, double fraction);

}  // namespace W1
