/*
 * Checks how tasks pass results, errors and control between the calling thread and the scheduler's
 * worker. A task's body and its continuations run on the worker, while the test thread blocks in
 * Result or Wait until they are done. A continuation receives the finished task itself rather than
 * its value, so it can look at a failure before deciding what to return.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/services/Task.h"
#include "platform/services/TaskScheduler.h"

namespace {

using Services::Task;
using Services::TaskScheduler;
using Services::TaskStatus;

TEST(TaskTest, ContinuationsRunOnTheWorkerOnceTheirAntecedentHasFinished) {
  // Counts the three bodies that saw themselves on the worker. They capture it by reference, so
  // the chain has to finish before the test returns; Result sees to that.
  std::atomic<int> onWorker{0};
  const Task<std::string> chain = Task<int>::Run([&] {
                                    onWorker += TaskScheduler::IsWorkerThread() ? 1 : 0;
                                    return 41;
                                  })
                                      .ContinueWith([&](const Task<int>& t) {
                                        onWorker += TaskScheduler::IsWorkerThread() ? 1 : 0;
                                        return t.Result() + 1;
                                      })
                                      .ContinueWith([&](const Task<int>& t) {
                                        onWorker += TaskScheduler::IsWorkerThread() ? 1 : 0;
                                        return std::to_string(t.Result());
                                      });
  EXPECT_EQ(chain.Result(), "42");
  EXPECT_EQ(chain.Status(), TaskStatus::RanToCompletion);
  EXPECT_EQ(onWorker, 3);
  EXPECT_FALSE(TaskScheduler::IsWorkerThread());
}

TEST(TaskTest, AnErrorFaultsItsTaskAndTheContinuationStillRuns) {
  const Task<void> failing = Task<void>::Run([] { throw std::runtime_error("no network"); });
  // Each way through returns its own number, so a failing check tells what happened: 0 not
  // faulted, 1 wrong message, 2 nothing thrown, 7 as expected.
  const Task<int> next = failing.ContinueWith([](const Task<void>& t) {
    if (t.Status() != TaskStatus::Faulted) return 0;
    try {
      t.Result();
    } catch (const std::runtime_error& e) {
      return std::string(e.what()) == "no network" ? 7 : 1;
    }
    return 2;
  });
  EXPECT_EQ(next.Result(), 7);
  EXPECT_TRUE(failing.IsFaulted());
  // The error stays with the task and is thrown again at each Result, here after the continuation
  // has already caught it once.
  EXPECT_THROW(failing.Result(), std::runtime_error);

  const Task<int> throwingContinuation =
      next.ContinueWith([](const Task<int>&) -> int { throw std::logic_error("x"); });
  // Wait returns normally for a faulted task; only Result rethrows.
  throwingContinuation.Wait();
  EXPECT_EQ(throwingContinuation.Status(), TaskStatus::Faulted);
  EXPECT_THROW(throwingContinuation.Result(), std::logic_error);
}

TEST(TaskTest, AContinuationOfAFinishedTaskIsPostedToTheWorker) {
  const Task<int> done = Task<int>::FromResult(5);
  ASSERT_TRUE(done.IsCompleted());
  // The antecedent is already complete, yet the continuation must not run inline on the calling
  // thread.
  const Task<bool> next =
      done.ContinueWith([](const Task<int>& t) { return TaskScheduler::IsWorkerThread() && t.Result() == 5; });
  EXPECT_TRUE(next.Result());
  const Task<int> failed = Task<int>::FromException(std::make_exception_ptr(std::runtime_error("broken")));
  EXPECT_EQ(failed.Status(), TaskStatus::Faulted);
  EXPECT_THROW(failed.Result(), std::runtime_error);
  TaskScheduler::WaitIdle();
}

// A service that never answers must not hold the process: at exit the worker gets a bounded
// wait, then the stuck job is left to end with the process.
TEST(TaskSchedulerExit, AJobThatNeverEndsDoesNotHoldTheExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, with no worker yet
  // The block runs in a child process, which must exit with 0 and print the message to stderr.
  // Exit code 3 marks a pipe that could not be made.
  EXPECT_EXIT(
      {
        int never[2];
        if (pipe(never) != 0) std::exit(3);
        TaskScheduler::Post([fd = never[0]] {
          // The pipe's write end stays open in this process, so the read blocks instead of
          // reporting end of file.
          char byte = 0;
          (void)read(fd, &byte, 1);  // nothing is ever written
        });
        std::exit(0);
      },
      testing::ExitedWithCode(0), "still running at exit");
}

}  // namespace
