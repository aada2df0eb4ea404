#include "platform/core/Random.h"

namespace {
// splitmix64: one word of state, well mixed even from small seeds.
uint64_t g_state = 0x9E3779B97F4A7C15ull;
}  // namespace

void Random::InitState(uint64_t seed) { g_state = seed; }

uint64_t Random::Next() {
  uint64_t z = (g_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float Random::Value() {
  constexpr uint64_t kSteps = (1ull << 24) - 1;  // 24 bits fit a float exactly
  return static_cast<float>(Next() >> 40) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(Next() % span));
}
