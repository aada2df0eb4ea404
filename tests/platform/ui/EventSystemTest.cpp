/*
 * Feeds pointer moves, presses and releases to a test runtime and checks which UI object the event
 * system hands them to. A gesture is a pointer call followed by a frame, in which the event system
 * finds the target. Two overlapping buttons and three fixed screen points serve most tests. Clicks
 * are seen through counters bound to the buttons, and finer sequences through Record, which
 * appends event names to one shared vector.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/TestRuntime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiScene.h"

namespace {

using UiScene::MakeCanvas;
using UiScene::MakeWith;
using UiScene::ScreenOf;

// Two buttons on one canvas: Top (200 x 200) lies over the middle of Bottom (400 x 400).
class EventSystemTest : public ::testing::Test {
 protected:
  // The body runs after the member initialisers, so the canvas and the counters exist by now.
  // Bottom has to be made first: later siblings lie on top, and swapping the lines would let
  // Bottom cover Top.
  EventSystemTest() {
    bottom = MakeButton("Bottom", {400, 400}, bottomClicks);
    top = MakeButton("Top", {200, 200}, topClicks);
  }

  // The listener keeps a reference to the caller's counter, so the counter must live as long as
  // the button can be clicked. The pointer hits the image; the button beside it handles the click.
  Button* MakeButton(const std::string& name, glm::vec2 size, int& clicks) {
    Image* image = MakeWith<Image>(name, canvas->gameObject(), size);
    Button* button = image->gameObject().AddComponent<Button>();
    button->clicked().AddListener([&clicks] { ++clicks; });
    return button;
  }

  // Press and release fall into separate frames, so the event system sees the pointer held before
  // it goes up. PointerUp takes no position: the release happens where the pointer already is.
  void Click(glm::vec2 screen) {
    test.PointerMove(screen);
    test.PointerDown(screen);
    test.RunFrames(1);
    test.PointerUp();
    test.RunFrames(1);
  }

  // Records the pointer events of an object in order.
  std::vector<std::string>& Record(GameObject& object) {
    // The labels go into the fixture's single vector, so recording two objects in one test would
    // mix their events.
    EventTrigger* trigger = object.AddComponent<EventTrigger>();
    // The first element spells out std::pair so that the list's type can be deduced; the bare
    // braces after it convert to that type.
    for (auto [type, label] : {std::pair{EventTriggerType::PointerEnter, "enter"}, {EventTriggerType::PointerExit, "exit"},
                               {EventTriggerType::PointerDown, "down"}, {EventTriggerType::PointerUp, "up"},
                               {EventTriggerType::PointerClick, "click"}}) {
      // The label is copied because the loop's variable is gone by the time an event arrives.
      trigger->Add(type, [this, label](PointerEventData) { events.emplace_back(label); });
    }
    return events;
  }

  // Comes first so that the runtime exists when the canvas and the event system are made, and
  // outlives the members declared after it.
  TestRuntime test{NOZZLE_ASSETS_DIR};
  Canvas* canvas = MakeCanvas();
  EventSystem* eventSystem = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  int bottomClicks = 0;
  int topClicks = 0;
  Button* bottom = nullptr;
  Button* top = nullptr;
  std::vector<std::string> events;
  // ScreenOf takes offsets in canvas units from the centre. Bottom reaches 200 units each way and
  // Top 100, so 150 hits Bottom alone and 300 misses both.
  const glm::vec2 middle = ScreenOf({0, 0});
  const glm::vec2 bottomOnly = ScreenOf({150, 150});
  const glm::vec2 nothing = ScreenOf({300, 300});
};

TEST_F(EventSystemTest, TheTopMostRaycastTargetTakesTheClick) {
  Click(middle);
  EXPECT_EQ(topClicks, 1);
  EXPECT_EQ(bottomClicks, 0);
  EXPECT_TRUE(eventSystem->IsPointerOverGameObject());
  Click(bottomOnly);
  EXPECT_EQ(bottomClicks, 1);
  Click(nothing);
  // The counters are not reset between clicks: one for Top and one for Bottom make 2, and the
  // click on nothing must leave that sum unchanged.
  EXPECT_EQ(topClicks + bottomClicks, 2);
  EXPECT_FALSE(eventSystem->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, WhatDoesNotTakeRaycastsLetsThePointerThroughToWhatLiesBelow) {
  struct Case {
    const char* name;
    void (*setUp)(Button& top);
  };
  const Case cases[] = {
      {"group blocks no raycasts", [](Button& b) { b.gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
      {"image is no raycast target", [](Button& b) { b.GetComponent<Image>()->SetRaycastTarget(false); }},
      {"image disabled", [](Button& b) { b.GetComponent<Image>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh Top for each case keeps one case's settings from leaking into the next. The frame
    // lets the old object go before its successor is built on the same spot.
    Destroy(&top->gameObject());
    test.RunFrames(1);
    topClicks = bottomClicks = 0;
    top = MakeButton("Top", {200, 200}, topClicks);
    c.setUp(*top);
    Click(middle);
    EXPECT_EQ(topClicks, 0);
    EXPECT_EQ(bottomClicks, 1);
  }
}

// Not interactive vetoes the controls only: a pointer handler under the group still hears its tap.
TEST_F(EventSystemTest, ANonInteractableGroupStillBlocksButItsButtonIgnoresClicks) {
  CanvasGroup* group = top->gameObject().AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Record(top->gameObject());
  Click(middle);
  EXPECT_EQ(topClicks, 0);
  EXPECT_EQ(bottomClicks, 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "click"), 1) << "the trigger beside the button";
  EXPECT_FALSE(top->IsInteractable());
  // The refusal is visible as well: the button tints the image beside it darker and half
  // transparent.
  EXPECT_EQ(top->GetComponent<Image>()->transitionTint(), glm::vec4(0.78f, 0.78f, 0.78f, 0.5f));

  group->SetInteractable(true);
  Click(middle);
  EXPECT_EQ(topClicks, 1);
}

TEST_F(EventSystemTest, GroupsCombineDownTheHierarchyUnlessAChildIgnoresItsParents) {
  // Alpha multiplies down the hierarchy, 0.5 * 0.5 = 0.25, whereas one group that is not
  // interactable switches off what lies below it. Inner itself allows interaction, yet Top
  // refuses.
  CanvasGroup* outer = canvas->gameObject().AddComponent<CanvasGroup>();
  outer->SetAlpha(0.5f);
  outer->SetInteractable(false);
  CanvasGroup* inner = top->gameObject().AddComponent<CanvasGroup>();
  inner->SetAlpha(0.5f);
  EXPECT_FLOAT_EQ(CanvasGroup::Of(top->gameObject()).alpha, 0.25f);
  EXPECT_FALSE(top->IsInteractable());
  EXPECT_FALSE(bottom->IsInteractable());

  // Cuts off both influences, so alpha returns to inner's own 0.5 and Top reacts again. Bottom has
  // no group of its own and stays subject to outer.
  inner->SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(CanvasGroup::Of(top->gameObject()).alpha, 0.5f);
  EXPECT_TRUE(top->IsInteractable());
  Click(middle);
  EXPECT_EQ(topClicks, 1);

  outer->SetEnabled(false);
  EXPECT_TRUE(bottom->IsInteractable()) << "a disabled group has no say";
}

// Input that arrives while the system is off is dropped, not saved up: the record ends with a
// single sequence. It opens with an enter although the pointer was there before, since no enter
// had been delivered yet.
TEST_F(EventSystemTest, ASwitchedOffEventSystemDeliversNothing) {
  Record(top->gameObject());
  eventSystem->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(), nullptr);
  Click(middle);
  EXPECT_EQ(topClicks, 0);
  EXPECT_TRUE(events.empty());

  eventSystem->SetEnabled(true);
  EXPECT_EQ(EventSystem::current(), eventSystem);
  Click(middle);
  EXPECT_EQ(topClicks, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "down", "up", "click"}));
}

TEST_F(EventSystemTest, SwitchingOffMidPressTellsTheObjectUnderThePointerItLeftAndForgetsThePress) {
  Record(top->gameObject());
  test.PointerMove(middle);
  test.PointerDown(middle);
  test.RunFrames(1);
  // No frame runs before the check, so the exit is sent by the switch itself. There is no up,
  // because the press is forgotten, and the later release has nothing to complete.
  eventSystem->SetEnabled(false);
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "down", "exit"}));
  eventSystem->SetEnabled(true);
  test.PointerUp();
  test.RunFrames(1);
  EXPECT_EQ(topClicks, 0) << "the press began before the switch";
}

TEST_F(EventSystemTest, AClickNeedsThePressAndTheReleaseOnTheSameTarget) {
  Record(top->gameObject());
  test.PointerMove(middle);
  test.PointerDown(middle);
  test.RunFrames(1);
  test.PointerMove(bottomOnly);
  test.RunFrames(1);
  test.PointerUp();
  test.RunFrames(1);
  EXPECT_EQ(topClicks, 0);
  EXPECT_EQ(bottomClicks, 0);
  // The release is reported to the object that was pressed, so Top hears its up even after the
  // exit. A click needs both ends on one target: Top lacks the release over it, Bottom the press.
  EXPECT_EQ(events, (std::vector<std::string>{"enter", "down", "exit", "up"}));
}

TEST_F(EventSystemTest, AHigherSortOrderCoversCanvasesEarlierInTheHierarchy) {
  Canvas* overlay = MakeCanvas("Overlay", 5);
  int overlayClicks = 0;
  // Covers the full canvas, so both canvases have a target at the middle and sort order alone
  // decides: 10 against 5 puts Top in front, 0 against 5 the cover.
  Image* image = MakeWith<Image>("Cover", overlay->gameObject(), {1080, 1920});
  image->gameObject().AddComponent<Button>()->clicked().AddListener([&] { ++overlayClicks; });
  canvas->SetSortingOrder(10);
  Click(middle);
  EXPECT_EQ(topClicks, 1);
  canvas->SetSortingOrder(0);
  Click(middle);
  EXPECT_EQ(overlayClicks, 1);
  EXPECT_EQ(topClicks, 1);
}

TEST_F(EventSystemTest, ChildrenWithoutHandlersPassThePressToTheirParent) {
  Image* label = MakeWith<Image>("Label", top->gameObject(), {50, 50});
  Click(ScreenOf({0, 0}));
  EXPECT_EQ(topClicks, 1);
  // Makes sure the label could be hit. If it were no raycast target, the click would reach the
  // button without being passed up, and the test would show nothing.
  EXPECT_TRUE(label->raycastTarget());
}

// Records the moves of a drag.
class DragRecorder final : public Behaviour, public IDragHandler {
 public:
  // One entry is added per call, so the size of deltas is also the number of drag events. The
  // press position is overwritten each time, leaving the one reported last.
  void OnDrag(const PointerEventData& e) override {
    deltas.push_back(e.delta);
    pressedAt = e.pressPosition;
  }
  std::vector<glm::vec2> deltas;
  glm::vec2 pressedAt{0.0f};
};

TEST_F(EventSystemTest, DragsReportTheMoveSinceTheLastFrameToThePressedObject) {
  DragRecorder* recorder = top->gameObject().AddComponent<DragRecorder>();
  test.PointerMove(middle);
  test.PointerDown(middle);
  test.RunFrames(1);
  test.RunFrames(1);  // held still: no drag
  test.PointerMove(middle + glm::vec2(30, 0));
  test.RunFrames(1);
  test.PointerMove(bottomOnly);  // off the object: still its drag
  test.RunFrames(1);
  test.PointerUp();
  test.RunFrames(1);
  ASSERT_EQ(recorder->deltas.size(), 2u);
  EXPECT_EQ(recorder->deltas[0], glm::vec2(30, 0));
  // A delta counts from the previous frame, not from the press, so the 30 pixels already reported
  // are subtracted. The press position stays fixed throughout the drag.
  EXPECT_EQ(recorder->deltas[1], bottomOnly - middle - glm::vec2(30, 0));
  EXPECT_EQ(recorder->pressedAt, middle);
}

TEST_F(EventSystemTest, TheLatestEnabledEventSystemIsCurrent) {
  // Adding a system makes it current at once, without a frame in between. When it is destroyed,
  // the role falls back to the earlier one, which stayed enabled all along.
  EventSystem* second = GameObject::Create("Second")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current(), second);
  Click(middle);
  EXPECT_EQ(topClicks, 1) << "one system delivers, not both";
  Destroy(&second->gameObject());
  test.RunFrames(1);
  EXPECT_EQ(EventSystem::current(), eventSystem);
}

}  // namespace
