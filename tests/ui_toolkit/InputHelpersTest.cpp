/*
 * Checks three input helpers: the stack that switches the event system on and off, the scaler that
 * picks a canvas match from the screen shape, and the tap effect that emits particles under a
 * finger. The event system manager is a shared instance that outlives a single test, so its states
 * are cleared around the tests that use it. The tap tests drive a simulated pointer frame by frame
 * and count the particles that come out.
 */
#include <gtest/gtest.h>

#include "foundation/Navigator.h"
#include "platform/core/Objects.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/testing/TestRuntime.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiScene.h"
#include "ui_toolkit/AdaptiveCanvasScaler.h"
#include "ui_toolkit/EventSystemManager.h"
#include "ui_toolkit/TapEffect.h"
#include "ui_toolkit/UiToolkitTypes.h"

namespace {

using Quillbase::Navigators::Navigator;
using Quillbox::UserInterfaces::AdaptiveCanvasScaler;
using Quillbox::UserInterfaces::EventSystemManager;
using Quillbox::UserInterfaces::TapEffects::TapEffect;

class InputHelpersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterUiToolkitTypes(); }
  void SetUp() override { manager.ClearStates(); }
  void TearDown() override { manager.ClearStates(); }

  TestRuntime test{NOZZLE_ASSETS_DIR};
  // Members are initialised in the order declared, so the runtime exists before this object is
  // created in it.
  EventSystem* eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  EventSystemManager& manager = EventSystemManager::Instance();
};

TEST_F(InputHelpersTest, NestedPushesRestoreExactlyWhatWasThere) {
  ASSERT_TRUE(eventSystem->enabled());
  manager.PushState(false);  // a screen opens
  // Overwriting changes the current state without adding a layer, which is why the depth below is
  // 3 after three pushes and two overwrites. A push stores the state it finds: on, on and off
  // here, so the pops give back off, on and on.
  manager.OverwriteState(true);
  manager.PushState(false);  // a dialog over it
  manager.PushState(true);   // a third layer that wants input
  EXPECT_TRUE(eventSystem->enabled());
  manager.OverwriteState(false);
  EXPECT_EQ(manager.depth(), 3u);

  manager.PopState();
  EXPECT_FALSE(eventSystem->enabled()) << "the dialog had input off";
  manager.PopState();
  EXPECT_TRUE(eventSystem->enabled()) << "the screen had switched input on over its own push";
  manager.PopState();
  EXPECT_TRUE(eventSystem->enabled()) << "the state from before the first push";
  manager.PopState();  // one more pop than pushes changes nothing
  EXPECT_TRUE(eventSystem->enabled());
  EXPECT_EQ(manager.depth(), 0u);
}

TEST_F(InputHelpersTest, PushFalseTwiceThenPopTwiceTurnsInputBackOnOnlyAtTheEnd) {
  std::vector<bool> seen;
  manager.PushState(false);
  seen.push_back(eventSystem->enabled());
  // This push stores the state "off" left by the first one, so the first pop restores "off" and
  // input stays disabled.
  manager.PushState(false);
  seen.push_back(eventSystem->enabled());
  manager.PopState();
  seen.push_back(eventSystem->enabled());
  manager.PopState();
  seen.push_back(eventSystem->enabled());
  EXPECT_EQ(seen, (std::vector<bool>{false, false, false, true}));
}

TEST_F(InputHelpersTest, ForgetsTheEventSystemBeforeASceneUnloadsAndFindsTheNextOne) {
  EXPECT_EQ(manager.GetEventSystem(), eventSystem);
  manager.PushState(false);
  // Sent while the old event system still exists, so the manager can let go of its pointer before
  // the object is destroyed.
  Navigator::NotifyBeforeSceneUnload();
  Destroy(&eventSystem->gameObject());
  test.RunFrames(1);
  EventSystem* next = GameObject::Create("EventSystem2")->AddComponent<EventSystem>();
  EXPECT_EQ(manager.GetEventSystem(), next);
  manager.PopState();  // the stack survived the scene change
  EXPECT_TRUE(next->enabled());
  EXPECT_EQ(manager.depth(), 0u);
}

TEST_F(InputHelpersTest, ScalerMatchesWidthOnlyOnScreensNarrowerThanTheReference) {
  struct Case {
    int width, height;
    float match;
  };
  // 1080x2400 has a width to height ratio of 0.45, narrower than the 0.5625 of 1080x1920, and is
  // the one case that matches width (0). 540x960 has exactly the 0.5625 ratio and counts as not
  // narrower.
  const Case cases[] = {{1080, 1920, 1.0f}, {1080, 2400, 0.0f}, {1000, 1000, 1.0f}, {1920, 1080, 1.0f}, {540, 960, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Screen::SetSize(c.width, c.height);
    GameObject* canvas = GameObject::Create("Canvas");
    CanvasScaler* scaler = canvas->AddComponent<CanvasScaler>();
    // Halfway is neither expected result, so a scaler that was left untouched would be noticed.
    scaler->SetMatchWidthOrHeight(0.5f);
    canvas->AddComponent<AdaptiveCanvasScaler>();
    test.RunFrames(1);
    EXPECT_EQ(scaler->matchWidthOrHeight(), c.match);
    // At this size the rule would give 1, so the 1080x2400 case with its 0 is the one that shows
    // the rule is not applied again.
    Screen::SetSize(540, 960);
    test.RunFrames(1);
    EXPECT_EQ(scaler->matchWidthOrHeight(), c.match) << "the rule is applied once";
  }
}

// The tap effect template in front of a camera at the origin, its emitters made long-lived so
// that every particle emitted can be counted.
class TapEffectTest : public InputHelpersTest {
 protected:
  void SetUp() override {
    // The camera is built and tagged before the effect is instantiated, so it is there when the
    // effect starts.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<Camera>();
    GameObject* root = test.Instantiate("Prefabs/UI/TapEffect");
    ASSERT_NE(root, nullptr);
    burst = root->transform().Find("Burst")->gameObject().GetComponent<ParticleSystem>();
    trail = root->transform().Find("Trail")->gameObject().GetComponent<ParticleSystem>();
    for (ParticleSystem* system : {burst, trail}) {
      // With no speed and a shape of zero size, particles stay where they were emitted, so their
      // positions can be compared with the finger's.
      system->SetStartLifetime(100.0f);
      system->SetStartSpeed(0.0f);
      system->SetShape(ParticleShape::Sphere, 0.0f, 0.0f, glm::vec3(0.0f));
    }
    test.RunFrames(1);
  }
  // Calling this again without Lift continues the same touch, so a new position acts as a drag.
  // The move comes first, so the press lands at the given point.
  void Hold(glm::vec2 at) {
    test.PointerMove(at);
    test.PointerDown(at);
    test.RunFrames(1);
  }
  void Lift() {
    test.PointerUp();
    test.RunFrames(1);
  }
  std::pair<int, int> Counts() const { return {burst->particleCount(), trail->particleCount()}; }

  Camera* camera = nullptr;
  ParticleSystem* burst = nullptr;
  ParticleSystem* trail = nullptr;
};

TEST_F(TapEffectTest, ATouchBurstsOnceAndADragLeavesATrailEvery48Pixels) {
  Hold({100, 100});
  EXPECT_EQ(Counts(), std::make_pair(1, 0));
  for (int i = 0; i < 5; ++i) Hold({100, 100});
  EXPECT_EQ(Counts(), std::make_pair(1, 0)) << "a touch that stays still emits once";
  Hold({200, 100});
  EXPECT_EQ(Counts(), std::make_pair(1, 1)) << "100 pixels in one frame: one trail particle";
  Hold({247, 100});
  EXPECT_EQ(Counts(), std::make_pair(1, 1)) << "47 pixels further: none";
  // Distance counts from the last emission at x = 200, not from the previous frame: this step is
  // one pixel long, yet 248 - 200 reaches the 48 that are needed.
  Hold({248, 100});
  EXPECT_EQ(Counts(), std::make_pair(1, 2)) << "48 pixels from the last emission";
  Lift();
  Hold({248, 100});
  EXPECT_EQ(Counts(), std::make_pair(2, 2)) << "a new touch starts with a burst";
}

TEST_F(TapEffectTest, ParticlesAppearUnderTheFingerAndStayThereWhileTheCameraMoves) {
  const glm::vec2 screenSize(540.0f, 960.0f);
  const glm::vec2 finger(400.0f, 700.0f);
  Hold(finger);
  ASSERT_EQ(burst->particleCount(), 1);
  const auto onScreen = [&] {
    // Particle positions are local to the emitter, so they go through its transform to the world
    // and then through the camera to pixels.
    const glm::vec3 local = burst->particles()[0].position;
    const glm::vec3 world = burst->transform().TransformPoint(local);
    return glm::vec2(camera->WorldToScreenPoint(world, screenSize));
  };
  EXPECT_NEAR(onScreen().x, finger.x, 2.0f);
  EXPECT_NEAR(onScreen().y, finger.y, 2.0f);
  // The stored particle is the same one as before. It can stay under the finger only if the
  // emitter's transform follows the camera, which the two frames below give it time to do.
  camera->transform().SetPosition({5.0f, 2.0f, 30.0f});
  test.RunFrames(2);
  EXPECT_NEAR(onScreen().x, finger.x, 2.0f);
  EXPECT_NEAR(onScreen().y, finger.y, 2.0f);
}

}  // namespace
