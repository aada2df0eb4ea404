#pragma once
// The one game-wide random generator. Every draw goes through it so a seed repeats a whole run.
#include <cstdint>

class Random {
 public:
  static void InitState(uint64_t seed);

  // Float ranges include both bounds.
  static float Range(float min, float max);
  // Integer ranges exclude the upper bound: Range(0, 10) gives 0..9; an empty range gives min.
  static int Range(int min, int max);
  // A value in [0, 1].
  static float Value();

 private:
  static uint64_t Next();
};
