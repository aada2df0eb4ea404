#pragma once
// Wall-clock time for the records the service stand-ins keep (not game time).
#include <string>

namespace Services::WallClock {

double NowUnixSeconds();
// "2024-05-01T09:30:00.123Z"
std::string NowIso();

}  // namespace Services::WallClock
