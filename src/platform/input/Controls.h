#pragma once
// The game's other hands besides the pointer: a keyboard and game pads, read as the same few
// controls whatever the device. Sampled once at the start of each frame with the pointer.
//   hold     the finger down: A or the right trigger on a pad, Space on the keyboard
//   steer    the drag a finger would make, in screen axes (y up), length 0 to 1: the left stick
//            past its dead zone, or the arrow keys / WASD at length 1 in eight directions
//   pressed  the buttons that went down since the last sample, for menus and windows
#include <cstdint>

#include <glm/vec2.hpp>

enum class InputDevice : uint8_t { Pointer = 0, Keyboard = 1, Pad = 2 };

struct ControlSample {
  enum Button : uint8_t {
    Confirm = 1,  // A, Space, Enter
    Back = 2,     // B, Escape
    Menu = 4,     // Start
    Up = 8,       // D-pad, stick flicks, arrow keys and WASD
    Down = 16,
    Left = 32,
    Right = 64,
  };
  static constexpr uint8_t kAllButtons = 127;

  bool hold = false;
  glm::vec2 steer{0.0f};
  uint8_t pressed = 0;
  InputDevice device = InputDevice::Pointer;  // the device used last, for the prompts shown
  bool padLost = false;                       // a pad in use was unplugged since the last sample

  bool Pressed(Button button) const { return (pressed & button) != 0; }
  bool operator==(const ControlSample&) const = default;
};

// Where the controls come from: the window's keyboard and pads, or a script.
class ControlSource {
 public:
  virtual ~ControlSource() = default;
  virtual ControlSample Sample() = 0;
};
