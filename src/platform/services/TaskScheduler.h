#pragma once
// The one worker thread behind the service SDKs' asynchronous calls. Jobs run one at a time in the
// order posted; the thread starts with the first job and is joined when the process ends. Where
// there are no threads (the browser) the jobs run on the caller, in the same order.
#include <functional>

namespace Services {

class TaskScheduler {
 public:
  static void Post(std::function<void()> job);
  // Blocks until every job posted so far, and every job those post, has finished.
  static void WaitIdle();
  static bool IsWorkerThread();
};

}  // namespace Services
