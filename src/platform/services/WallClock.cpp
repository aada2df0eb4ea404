/*
 * Reads the system clock as fractional Unix seconds or as UTC text with milliseconds.
 */
#include "platform/services/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Services::WallClock {
namespace {

std::tm UtcNow(long long& millis) {
  // One reading supplies both the milliseconds and the calendar fields, so they belong to the same
  // second.
  const auto now = std::chrono::system_clock::now();
  millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return utc;
}

}  // namespace

double NowUnixSeconds() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(since).count();
}

std::string NowIso() {
  long long millis = 0;
  const std::tm utc = UtcNow(millis);
  char text[40];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  // Written over strftime's terminator; zero padding turns 7 ms into ".007Z".
  std::snprintf(text + length, sizeof text - length, ".%03lldZ", millis);
  return text;
}

}  // namespace Services::WallClock
