/*
 * Three Named objects write their letters into one shared log, which shows who was updated, in
 * which order and over how many passes. The tests use it to check that UpdateDispatcher keeps the
 * order of registration and merely queues a removal until its next pass begins.
 */
#include <gtest/gtest.h>

#include <string>

#include "stage/UpdateDispatcher.h"

namespace {

using App::GameScene::Libs::UpdateDispatchers::IUpdatable;
using App::GameScene::Libs::UpdateDispatchers::UpdateDispatcher;

struct Named : IUpdatable {
  Named(char n, std::string& log) : name(n), log(log) {}
  void UpdateObject() override {
    log += name;
    if (removeDuringUpdate) dispatcher->Remove(removeDuringUpdate);
  }
  char name;
  std::string& log;
  // Has to be set along with removeDuringUpdate, because UpdateObject calls through it unchecked.
  UpdateDispatcher* dispatcher = nullptr;
  IUpdatable* removeDuringUpdate = nullptr;
};

class UpdateDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (Named* n : {&a, &b, &c}) d.Add(n);
  }
  std::string log;
  Named a{'A', log}, b{'B', log}, c{'C', log};
  UpdateDispatcher d;
};

TEST_F(UpdateDispatcherTest, UpdatesInTheOrderAddedAndDropsRemovedAtTheNextPass) {
  d.Add(&a);  // already registered: nothing changes
  d.Update();
  EXPECT_EQ(log, "ABC");
  d.Remove(&b);
  d.Remove(&b);
  EXPECT_TRUE(d.Contains(&b));  // still registered until the next pass begins
  d.Update();
  EXPECT_EQ(log, "ABCAC");
  EXPECT_FALSE(d.Contains(&b));
  EXPECT_EQ(d.PendingRemovals(), 0u);
}

TEST_F(UpdateDispatcherTest, RemovalDuringAPassTakesEffectAtTheNextOne) {
  b.dispatcher = &d;
  // The removal of c is queued while c still waits its turn, so the first pass logs ABC and the
  // second adds AB.
  b.removeDuringUpdate = &c;
  d.Update();
  EXPECT_EQ(log, "ABC");
  d.Update();
  EXPECT_EQ(log, "ABCAB");
}

TEST_F(UpdateDispatcherTest, RemovingAStrangerOrAddingAPendingRemovalChangesNothing) {
  std::string other;
  Named stranger{'X', other};
  d.Remove(&stranger);
  EXPECT_EQ(d.PendingRemovals(), 0u);
  d.Remove(&a);
  d.Add(&a);  // does not cancel the pending removal
  d.Update();
  EXPECT_EQ(log, "BC");
}

}  // namespace
