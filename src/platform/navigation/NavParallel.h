#pragma once
// Internal to the navigation layer: runs independent pieces of a mesh build on a few threads.
#include <cstddef>
#include <functional>

// Calls work(i) once for every i below count, the calling thread taking its share; false when any
// call returned false. The calls share nothing but the index, so they may run in any order.
bool NavParallelFor(size_t count, const std::function<bool(size_t)>& work);
