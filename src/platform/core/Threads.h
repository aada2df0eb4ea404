#pragma once
// What a pool of threads may count on. The browser build has none (a plain static server gives no
// cross-origin isolation, so no shared memory): there every pool runs its work on the caller,
// which the pools' results do not depend on.
#include <algorithm>
#include <thread>

namespace Threads {

#ifdef __EMSCRIPTEN__
inline constexpr bool kAvailable = false;
#else
inline constexpr bool kAvailable = true;
#endif

// Threads for a pool in all, the caller included: the machine's cores, 1 to `most`.
inline unsigned Lanes(unsigned most) {
  if constexpr (!kAvailable) return 1;
  return std::clamp(std::thread::hardware_concurrency(), 1u, most);
}

}  // namespace Threads
