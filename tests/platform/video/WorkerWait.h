#pragma once
// Videos decode on a worker thread in real time, however fast a test's frames run: this runs
// frames with a little real time between them until the condition holds (false after 20 s).
#include <chrono>
#include <functional>
#include <thread>

#include "platform/testing/TestRuntime.h"

inline bool RunUntilDecoded(TestRuntime& test, const std::function<bool()>& condition) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    test.RunFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}
