#include "platform/input/SdlPointer.h"

#include <SDL.h>

#include "platform/core/Screen.h"

namespace {

struct WindowSizes {
  glm::vec2 units;     // what SDL reports mouse positions in
  glm::vec2 drawable;  // pixels: more than units on a high-DPI screen
};

// Without a window (tests) both are the game's screen.
WindowSizes SizesOf(uint32_t windowId) {
  int width = 0, height = 0, pixelsWide = 0, pixelsHigh = 0;
  if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
    SDL_GetWindowSize(window, &width, &height);
    SDL_GL_GetDrawableSize(window, &pixelsWide, &pixelsHigh);
  }
  if (width <= 0 || height <= 0 || pixelsWide <= 0 || pixelsHigh <= 0) {
    const glm::vec2 screen(Screen::width(), Screen::height());
    return {screen, screen};
  }
  return {glm::vec2(width, height), glm::vec2(pixelsWide, pixelsHigh)};
}

// From drawable pixels, y down, to the game's screen, which may be a centred part of the drawable.
glm::vec2 DrawableToScreen(glm::vec2 drawable, glm::vec2 point) {
  return glm::vec2(point.x, drawable.y - point.y) - glm::vec2(Screen::originX(), Screen::originY());
}

glm::vec2 MouseToScreen(uint32_t windowId, int x, int y) {
  const WindowSizes sizes = SizesOf(windowId);
  return DrawableToScreen(sizes.drawable, glm::vec2(x, y) * sizes.drawable / sizes.units);
}

// Finger positions are fractions of the window, from its top-left corner.
glm::vec2 FingerToScreen(uint32_t windowId, float x, float y) {
  const glm::vec2 drawable = SizesOf(windowId).drawable;
  return DrawableToScreen(drawable, glm::vec2(x, y) * drawable);
}

}  // namespace

void SdlPointer::Press(glm::vec2 position) {
  _state.held = true;
  _state.position = position;
  _pressedSinceSample = true;
}

void SdlPointer::Release() {
  _state.held = false;
  _fingerTracked = false;
}

void SdlPointer::HandleEvent(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as synthetic mouse events; the finger events handle them.
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        Press(MouseToScreen(e.button.windowID, e.button.x, e.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) _state.position = MouseToScreen(e.motion.windowID, e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) Release();
      break;
    case SDL_FINGERDOWN:
      if (!_fingerTracked) {
        _fingerTracked = true;
        _finger = e.tfinger.fingerId;
        Press(FingerToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_FINGERMOTION:
      if (_fingerTracked && e.tfinger.fingerId == _finger) {
        _state.position = FingerToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y);
      }
      break;
    case SDL_FINGERUP:
      if (_fingerTracked && e.tfinger.fingerId == _finger) Release();
      break;
    case SDL_MOUSEWHEEL: {
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      _state.scroll += glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)) * flip;
      break;
    }
    case SDL_WINDOWEVENT:
      // A release that happens in another window never arrives here.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Release();
      break;
    default:
      break;
  }
}

PointerSample SdlPointer::Sample() {
  PointerSample sample = _state;
  if (_pressedSinceSample) sample.held = true;
  _pressedSinceSample = false;
  _state.scroll = glm::vec2(0.0f);
  return sample;
}
