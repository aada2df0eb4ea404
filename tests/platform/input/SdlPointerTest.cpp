/*
 * Feeds hand-made SDL events to an SdlPointer and checks the sample it gives for each frame. Mouse
 * and Finger build the events, Feed hands them over, and Sample is then called where a frame would
 * read the pointer. Expected positions are in game pixels with y up, so window heights are
 * flipped: y = 200 on a 960-pixel screen becomes 760. Sample also uses up a finished tap, so the
 * number and place of the calls matter. Screen is global and outlives each test.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/input/SdlPointer.h"

namespace {

// Any type other than motion is filled in as a left-button event. Passing SDL_TOUCH_MOUSEID as
// `which` marks the event as SDL's mouse copy of a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint32 windowId = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.windowID = windowId;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.windowID = windowId;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// Unlike the mouse, a finger's x and y are fractions of the window from 0 to 1, with y down.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, Uint32 windowId = 0) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.windowID = windowId;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class SdlPointerTest : public ::testing::Test {
 protected:
  // Set again for each test, because the landscape test leaves a different size behind.
  SdlPointerTest() { Screen::SetSize(540, 960); }
  void Feed(const SDL_Event& e) { pointer.HandleEvent(&e); }
  SdlPointer pointer;
};

TEST_F(SdlPointerTest, TheLeftButtonDragsInScreenPixelsWithYUp) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  PointerSample s = pointer.Sample();
  EXPECT_TRUE(s.held);
  EXPECT_EQ(s.position, glm::vec2(100, 760));
  Feed(Mouse(SDL_MOUSEMOTION, 150, 100));
  EXPECT_EQ(pointer.Sample().position, glm::vec2(150, 860)) << "moving up the window is positive y";
  Feed(Mouse(SDL_MOUSEBUTTONUP, 150, 100));
  EXPECT_FALSE(pointer.Sample().held);
}

TEST_F(SdlPointerTest, ATapBetweenTwoFramesStillShowsForOneFrame) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  Feed(Mouse(SDL_MOUSEBUTTONUP, 10, 10));
  // The first Sample reports the press although the button is already up; the second shows the
  // release.
  EXPECT_TRUE(pointer.Sample().held);
  EXPECT_FALSE(pointer.Sample().held);
}

TEST_F(SdlPointerTest, TheFirstFingerLeadsAndMouseCopiesOfTouchesAreIgnored) {
  Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
  // 0.5 × 540 = 270 and 960 − 0.25 × 960 = 720. Had the mouse copy been followed, the position
  // would be (1, 959).
  EXPECT_EQ(pointer.Sample().position, glm::vec2(270, 720));
  Feed(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
  Feed(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
  Feed(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
  PointerSample s = pointer.Sample();
  EXPECT_TRUE(s.held) << "a second finger changes nothing";
  EXPECT_EQ(s.position, glm::vec2(270, 720));
  Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
  EXPECT_FALSE(pointer.Sample().held);
  Feed(Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f));
  EXPECT_EQ(pointer.Sample().position, glm::vec2(0, 0)) << "after the first lifts, the next finger leads";
}

TEST_F(SdlPointerTest, LosingFocusReleasesTheButton) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  // Takes the press as seen. Without this call the release would still show as held for one frame,
  // as a quick tap does, and the check below would fail.
  pointer.Sample();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Feed(focus);
  EXPECT_FALSE(pointer.Sample().held);
}

// A landscape window shows the portrait game as a centred column (405 x 720 from x 437 in a
// 1280 x 720 window): positions count from the column's bottom-left corner.
TEST_F(SdlPointerTest, InALandscapeWindowPositionsCountFromTheGamesColumn) {
  // The hint has to be set before the video subsystem starts, as the driver is chosen then.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_Window* window = SDL_CreateWindow("landscape", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  const Uint32 id = SDL_GetWindowID(window);
  Screen::SetSize(405, 720);
  Screen::SetOrigin(437, 0);
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 437 + 100, 200, 0, id));
  EXPECT_EQ(pointer.Sample().position, glm::vec2(100, 520));
  Feed(Mouse(SDL_MOUSEMOTION, 20, 700, 0, id));
  EXPECT_EQ(pointer.Sample().position, glm::vec2(-417, 20)) << "in the left margin: off the game's screen";
  Feed(Mouse(SDL_MOUSEBUTTONUP, 20, 700, 0, id));
  Feed(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f, id));
  // The fraction counts across the whole 1280-pixel window, not the game's column: 640 − 437 =
  // 203.
  EXPECT_EQ(pointer.Sample().position, glm::vec2(203, 360));
  // The fixture resets only the size, so an origin left at 437 would shift the positions in tests
  // that run later.
  Screen::SetOrigin(0, 0);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
