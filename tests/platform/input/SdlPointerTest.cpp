/*
 * Feeds hand-made SDL events to a pointer and checks the single held state and position that
 * Sample reports. Mouse events carry window pixels and finger events carry fractions of the
 * window, and both must come out as screen pixels with y measured from the bottom. Sampling is
 * part of the sequence under test: a press and release that both fall between two samples must
 * still show as held once.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Screen.h"
#include "platform/input/SdlPointer.h"

namespace {

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union and motion and button events lay out their fields differently, so the
  // member filled in has to match the type.
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class SdlPointerTest : public ::testing::Test {
 protected:
  // Fixes the size the expected positions are worked out from: window y 200 becomes 960 - 200 =
  // 760.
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
  EXPECT_TRUE(pointer.Sample().held);
  EXPECT_FALSE(pointer.Sample().held);
}

TEST_F(SdlPointerTest, TheFirstFingerLeadsAndMouseCopiesOfTouchesAreIgnored) {
  Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  // SDL marks mouse events it makes from touches with this id. Were it obeyed, the position would
  // jump to (1, 959).
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
  // 0.5 * 540 = 270 across, and 960 - 0.25 * 960 = 720 up.
  EXPECT_EQ(pointer.Sample().position, glm::vec2(270, 720));
  Feed(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
  Feed(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
  Feed(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
  PointerSample s = pointer.Sample();
  EXPECT_TRUE(s.held) << "a second finger changes nothing";
  EXPECT_EQ(s.position, glm::vec2(270, 720));
  Feed(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
  EXPECT_FALSE(pointer.Sample().held);
  // Finger 8 has to come down again to lead; the bottom left corner of the window is (0, 1) in
  // touch fractions and (0, 0) here.
  Feed(Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f));
  EXPECT_EQ(pointer.Sample().position, glm::vec2(0, 0)) << "after the first lifts, the next finger leads";
}

TEST_F(SdlPointerTest, LosingFocusReleasesTheButton) {
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  // Uses up the press first, so that a tap's one guaranteed held frame cannot be confused with a
  // button still held after focus is lost.
  pointer.Sample();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Feed(focus);
  EXPECT_FALSE(pointer.Sample().held);
}

}  // namespace
