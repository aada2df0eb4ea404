#pragma once
// The keyboard and the game pads of SDL's GameController API, as the game's controls
// (Controls.h). Pads are opened as they are plugged in and closed as they go; unplugging one sets
// `padLost` in the next sample. Each stick is read past a radial dead zone, its tilt rescaled to
// 0..1; the right trigger holds from 60% and lets go below 40%, so a resting finger on it does
// not flicker. A press and release that both fall between two samples still count as pressed.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Controls.h"

class SdlControls final : public ControlSource {
 public:
  static constexpr float kDeadZone = 0.2f;
  static constexpr float kTriggerOn = 0.6f;
  static constexpr float kTriggerOff = 0.4f;
  static constexpr float kFlick = 0.6f;  // stick tilt that moves a menu's focus once
  static constexpr float kFlickRearm = 0.3f;

  // The window hands over its events (HandleEvent), or, without one, Sample() takes the
  // keyboard and pad events from SDL's queue itself.
  enum class Events { FromWindow, TakenFromQueue };
  explicit SdlControls(Events events);
  ~SdlControls() override;
  SdlControls(const SdlControls&) = delete;
  SdlControls& operator=(const SdlControls&) = delete;

  // One SDL event (a const SDL_Event*); mouse and touch events only mark the pointer as used.
  void HandleEvent(const void* sdlEvent);
  ControlSample Sample() override;
  // Shakes the pad used last, `strength` 0..1 for `milliseconds`; nothing without a pad.
  void Rumble(float strength, uint32_t milliseconds);
  size_t padCount() const { return _pads.size(); }

 private:
  struct Pad {
    int32_t instance = -1;
    void* controller = nullptr;  // SDL_GameController*
    bool a = false;
    bool trigger = false;
    glm::vec2 stick{0.0f};  // raw, y up
    uint8_t flick = 0;      // the direction the stick last flicked toward, until it rests again
  };
  void TakeQueuedEvents();
  void AddPad(int deviceIndex);
  void RemovePad(int32_t instance);
  Pad* Find(int32_t instance);
  void PadButton(Pad& pad, uint8_t button, bool down);
  void PadAxis(Pad& pad, uint8_t axis, int16_t value);
  void Key(int32_t key, bool down, bool repeat);
  void Press(uint8_t buttons, InputDevice device);
  glm::vec2 Steer() const;
  bool Hold() const;

  Events _events;
  bool _initialised = false;
  std::vector<Pad> _pads;
  int32_t _lastPad = -1;
  uint8_t _keysDown = 0;  // ControlSample directions held by keys
  bool _space = false;
  uint8_t _pressed = 0;
  InputDevice _device = InputDevice::Pointer;
  bool _padLost = false;
};
