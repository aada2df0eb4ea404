/*
 * Checks how Subject delivers values and how Subscription handles end a delivery, including
 * changes made from inside an observer. Observers write to a log or counter, so both the order and
 * the number of calls can be compared after each OnNext.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/reactive/Subject.h"

namespace {

TEST(SubjectTest, DeliversInSubscriptionOrderUntilDisposed) {
  Subject<int> subject;
  std::vector<std::string> log;
  const Subscription a = subject.Subscribe([&](const int& v) { log.push_back("a" + std::to_string(v)); });
  const Subscription b = subject.Subscribe([&](const int& v) { log.push_back("b" + std::to_string(v)); });
  subject.OnNext(1);
  a.Dispose();
  subject.OnNext(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
  EXPECT_TRUE(a.IsDisposed());
  EXPECT_FALSE(b.IsDisposed());
  EXPECT_TRUE(subject.HasObservers());

  const Subscription copy = b;  // copies share the subscription
  // Disposing the copy ends b as well, and the second call must do nothing. The log therefore
  // stays at three entries after the last OnNext.
  copy.Dispose();
  copy.Dispose();
  subject.OnNext(3);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_TRUE(b.IsDisposed());
  EXPECT_FALSE(subject.HasObservers());
}

TEST(SubjectTest, SubscribingAndDisposingDuringADeliveryAreSafe) {
  Subject<> subject;
  std::vector<std::string> log;
  Subscription late;
  Subscription second;
  const Subscription first = subject.Subscribe([&](Unit) {
    log.push_back("first");
    second.Dispose();  // not called any more, even in this delivery
    // An empty Subscription counts as disposed, so the first delivery goes on to subscribe "late"
    // and the second returns here. The new observer is not called in the delivery that added it,
    // only from the next one on.
    if (!late.IsDisposed()) return;
    late = subject.Subscribe([&](Unit) { log.push_back("late"); });
  });
  second = subject.Subscribe([&](Unit) { log.push_back("second"); });
  subject.OnNext();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  subject.OnNext();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "late"}));
  EXPECT_FALSE(first.IsDisposed());
}

TEST(SubjectTest, AnObserverMayDestroyItsSubjectAndLaterDisposalIsHarmless) {
  auto subject = std::make_unique<Subject<int>>();
  int calls = 0;
  // Subscribed first, so it is counted once before the second observer destroys the subject in the
  // middle of OnNext.
  const Subscription kept = subject->Subscribe([&](const int&) { ++calls; });
  // An observer may destroy the subject that calls it.
  subject->Subscribe([&](const int&) { subject.reset(); });
  subject->OnNext(1);
  EXPECT_EQ(subject, nullptr);
  EXPECT_EQ(calls, 1);
  // This handle outlives its subject, so Dispose has to work without reaching into the destroyed
  // object.
  kept.Dispose();
  EXPECT_TRUE(kept.IsDisposed());
  EXPECT_TRUE(Subscription().IsDisposed());
}

}  // namespace
