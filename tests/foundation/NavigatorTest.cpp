/*
 * Tests scene navigation: a history of scenes, the events sent to observers, and the load the
 * runtime carries out at the end of a frame. Navigator is used through static calls, so its state
 * outlives a single test and the fixture resets it on both sides. Events reach the recorder during
 * the navigation call itself, whereas names appear in loaded only after EndFrame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Navigator.h"
#include "platform/core/Runtime.h"

namespace {

using Quillbase::Navigators::Navigator;
using Kind = Navigator::SceneChangeData::EventKind;

struct Recorder : Navigator::Observer {
  std::vector<std::string> seen;
  void Notify(Navigator::SceneChangeData data) override {
    seen.push_back((data.Kind == Kind::BeforeSceneUnload ? "leave " : "load ") + data.SceneName);
  }
};

class NavigatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Navigator::Clear();
    // Set apart from the history because tests read this value back, and one left by an earlier
    // test would mislead them.
    Navigator::SetLastNavigationType(Navigator::NavigationType::None);
    runtime.SetSceneLoader([this](const std::string& name) {
      loaded.push_back(name);
      // The returned builder adds nothing, so scenes stay empty and the tests need no assets.
      return [](Scene&) {};
    });
    Navigator::AddObserver(&recorder);
  }
  void TearDown() override {
    // The navigator was given a pointer to a fixture member, which would dangle once the test
    // object is destroyed.
    Navigator::RemoveObserver(&recorder);
    Navigator::Clear();
  }
  void EndFrame() { runtime.RunFrame(1.0 / 40.0); }

  Runtime runtime;
  Recorder recorder;
  std::vector<std::string> loaded;
};

TEST_F(NavigatorTest, PushSendsLeaveForTheTopThenLoadForTheNewScene) {
  Navigator::Push("A");
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"load A"}));
  Navigator::Push("B", 3);
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"load A", "leave A", "load B"}));
  EXPECT_EQ(Navigator::GetLatestParameter<int>(), 3);
  // The stored parameter is an int, so asking for a string yields an empty one instead of an
  // error.
  EXPECT_EQ(Navigator::GetLatestParameter<std::string>(), "");
  EXPECT_EQ(Navigator::LastNavigationType(), Navigator::NavigationType::Push);
  EXPECT_TRUE(loaded.empty());  // the runtime loads at the end of the frame
  EndFrame();
  // Two pushes within one frame lead to a single load, that of the scene pushed last.
  EXPECT_EQ(loaded, (std::vector<std::string>{"B"}));
}

TEST_F(NavigatorTest, ReplaceKeepsOneEntryAndPopPastTheBottomLoadsNothing) {
  Navigator::Push("A");
  Navigator::Replace("C");
  EXPECT_EQ(Navigator::History().Depth(), 1);
  EXPECT_EQ(Navigator::History().Latest().SceneName, "C");
  EXPECT_EQ(Navigator::LastNavigationType(), Navigator::NavigationType::Replace);

  Navigator::Push("D");
  recorder.seen.clear();
  // The history holds C and D, so popping five empties it. D is left, but no scene remains to
  // load, so no load event follows and the navigation type stays Push.
  Navigator::Pop(5);
  EXPECT_TRUE(Navigator::History().IsEmpty());
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"leave D"}));
  EXPECT_EQ(Navigator::LastNavigationType(), Navigator::NavigationType::Push);
  EXPECT_FALSE(Navigator::History().Latest().IsValid());
}

TEST_F(NavigatorTest, AnObserverSubscribedTwiceHearsTwiceUntilUnsubscribedOnce) {
  // SetUp has already subscribed the recorder once, so X is heard twice. One removal takes away
  // one subscription, and Y brings the total to 3.
  Navigator::AddObserver(&recorder);
  Navigator::NotifyAfterSceneLoad("X");
  EXPECT_EQ(recorder.seen.size(), 2u);
  Navigator::RemoveObserver(&recorder);
  Navigator::NotifyAfterSceneLoad("Y");
  EXPECT_EQ(recorder.seen.size(), 3u);
}

TEST(NavigationHistoryTest, PopOfZeroOrLessRemovesNothing) {
  // A history of its own involves no observers and no runtime, so this test does without the
  // fixture.
  Quillbase::Navigators::NavigationHistory history;
  history.Push("A", {});
  history.Pop(0);
  history.Pop(-2);
  EXPECT_EQ(history.Depth(), 1);
}

}  // namespace
