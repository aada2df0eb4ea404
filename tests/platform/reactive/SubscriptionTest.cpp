/*
 * Tests subscriptions tied to a component with AddTo, which end when that component is destroyed.
 * Each test clicks, destroys, runs a frame and clicks again, because destruction takes effect only
 * at the end of a frame.
 */
#include <gtest/gtest.h>

#include "platform/core/Objects.h"
#include "platform/reactive/Subject.h"

namespace {

class Listener : public Behaviour {};

class SubscriptionTest : public ::testing::Test {
 protected:
  void Frame() { runtime.RunFrameMicros(25000); }
  Runtime runtime;
  Subject<> clicked;
  int calls = 0;
};

TEST_F(SubscriptionTest, AddToEndsItWhenTheComponentIsDestroyed) {
  GameObject* object = GameObject::Create("Button");
  auto* listener = object->AddComponent<Listener>();
  auto* other = object->AddComponent<Listener>();
  // The observers add 1 and 100, so the total shows who was called: 101 and 202 mean both on each
  // click, and 302 means only the second on the third click.
  const Subscription mine = clicked.Subscribe([&](Unit) { ++calls; }).AddTo(*listener);
  const Subscription others = clicked.Subscribe([&](Unit) { calls += 100; }).AddTo(*other);
  clicked.OnNext();
  EXPECT_EQ(calls, 101);

  Destroy(listener);  // the component alone, at the end of the frame
  clicked.OnNext();
  EXPECT_EQ(calls, 202);
  EXPECT_FALSE(mine.IsDisposed());
  Frame();
  EXPECT_TRUE(mine.IsDisposed());
  clicked.OnNext();
  EXPECT_EQ(calls, 302);

  Destroy(object);
  Frame();
  clicked.OnNext();
  EXPECT_EQ(calls, 302);
  EXPECT_TRUE(others.IsDisposed());
  EXPECT_FALSE(clicked.HasObservers());
}

TEST_F(SubscriptionTest, AFilteredStreamTiedToAComponentEndsWithIt) {
  GameObject* object = GameObject::Create("Button");
  clicked.ThrottleFirst(0.5f).Subscribe([&](Unit) { ++calls; }).AddTo(object->transform());
  clicked.OnNext();
  Destroy(object);
  // Thirty frames of 25 ms are 0.75 s, longer than the 0.5 s window, so the throttle cannot be
  // what stops the last click.
  for (int i = 0; i < 30; ++i) Frame();
  clicked.OnNext();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(clicked.HasObservers());
}

}  // namespace
