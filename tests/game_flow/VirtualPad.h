#pragma once
// A game pad plugged into SDL as a virtual device (no hardware, no display), seen by the game's
// SdlControls exactly as a real pad: hot-plug, buttons, sticks, the trigger and rumble. Keys are
// pushed into SDL's event queue the same way a window would deliver them.
#include <SDL.h>

#include <cstdint>
#include <stdexcept>

class VirtualPad {
 public:
  VirtualPad() {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) throw std::runtime_error(SDL_GetError());
    Plug();
  }
  ~VirtualPad() {
    Unplug();
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  void Plug() {
    if (_joystick) return;
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual test pad";
    desc.userdata = this;
    desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
      if (low > 0 || high > 0) ++static_cast<VirtualPad*>(self)->_rumbles;
      return 0;
    };
    _index = SDL_JoystickAttachVirtualEx(&desc);
    if (_index < 0) throw std::runtime_error(SDL_GetError());
    _joystick = SDL_JoystickOpen(_index);
    if (!_joystick) throw std::runtime_error(SDL_GetError());
    Trigger(0.0f);
  }
  void Unplug() {
    if (!_joystick) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(_joystick);
    SDL_JoystickClose(_joystick);
    _joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }

  void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(_joystick, button, down ? 1 : 0); }
  // Tilt -1..1 per axis, y up (SDL's own y grows downwards).
  void Stick(float x, float y) {
    SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTX, Axis(x));
    SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTY, Axis(-y));
  }
  // Pulled 0..1: SDL maps a virtual trigger's whole raw range onto the trigger's travel.
  void Trigger(float pull) { SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, Axis(pull * 2.0f - 1.0f)); }
  int rumbles() const { return _rumbles; }

  static void Key(SDL_Keycode key, bool down) {
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }

 private:
  static Sint16 Axis(float v) { return static_cast<Sint16>(v < 0 ? v * 32768.0f : v * 32767.0f); }

  int _index = -1;
  SDL_Joystick* _joystick = nullptr;
  int _rumbles = 0;
};
