/*
 * Checks the order in which an Event calls its listeners, how they are removed, and what happens
 * when a listener changes the list during a call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace {

struct Listener {
  std::vector<int> got;
  void On(int v) { got.push_back(v); }
};

TEST(EventTest, ListenersRunInOrderAndMemberListenersRemoveByPair) {
  Event<int> e;
  std::vector<std::string> order;
  Listener a;
  e.Add([&](int) { order.push_back("lambda"); });
  e.Add(&a, &Listener::On);
  e.Invoke(1);
  e.Remove(&a, &Listener::On);
  e.Invoke(2);
  EXPECT_EQ(order, (std::vector<std::string>{"lambda", "lambda"}));
  EXPECT_EQ(a.got, (std::vector<int>{1}));
}

// A listener removed during a call is skipped in that same call, while one added waits for the
// next. The second Invoke also removes a spent handle, which must do nothing.
TEST(EventTest, AddingAndRemovingWhileInvokingIsSafe) {
  Event<> e;
  std::vector<std::string> calls;
  Event<>::Handle second = 0;
  e.Add([&] {
    calls.push_back("first");
    e.Remove(second);
    e.Add([&] { calls.push_back("added"); });
  });
  second = e.Add([&] { calls.push_back("second"); });
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
