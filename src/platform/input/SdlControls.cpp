/*
 * Turns keyboard and game pad events into one ControlSample per call to Sample(). Events come from
 * the window through HandleEvent or are pulled from SDL's queue, and both routes end in the same
 * handlers. Those keep two kinds of state: levels such as held keys, sticks and triggers, which
 * last until another event changes them, and latches for presses and a lost pad, which Sample()
 * reports once and clears. The device handled last is remembered across samples.
 */
#include "platform/input/SdlControls.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/Debug.h"

namespace {

using B = ControlSample::Button;

// The negative side reaches one step further than the positive: -32768 / 32767 falls just below
// -1, so the clamp brings it back.
float AxisValue(int16_t value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

// The direction a stick leans toward most, as a ControlSample direction.
uint8_t Lean(glm::vec2 stick) {
  // A tie goes to the vertical: (0.5, 0.5) gives Up. A centred stick would give Down, so PadAxis
  // asks only once the tilt has reached kFlick.
  if (std::abs(stick.x) > std::abs(stick.y)) return stick.x > 0.0f ? B::Right : B::Left;
  return stick.y > 0.0f ? B::Up : B::Down;
}

uint8_t KeyDirection(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: case SDLK_w: return B::Up;
    case SDLK_DOWN: case SDLK_s: return B::Down;
    case SDLK_LEFT: case SDLK_a: return B::Left;
    case SDLK_RIGHT: case SDLK_d: return B::Right;
    default: return 0;
  }
}

glm::vec2 DirectionsToVector(uint8_t directions) {
  glm::vec2 v{0.0f};
  if (directions & B::Right) v.x += 1.0f;
  if (directions & B::Left) v.x -= 1.0f;
  if (directions & B::Up) v.y += 1.0f;
  if (directions & B::Down) v.y -= 1.0f;
  // Opposite keys cancel to zero, which must skip normalize because it would divide by a zero
  // length. Right with Up gives about (0.71, 0.71), so diagonals steer no harder than a single
  // key.
  return v == glm::vec2(0.0f) ? v : glm::normalize(v);
}

}  // namespace

SdlControls::SdlControls(Events events) : _events(events) {
  _initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!_initialised) Debug::LogWarning(std::string("Game pads cannot be read: ") + SDL_GetError());
}

SdlControls::~SdlControls() {
  // Pads are closed before the subsystem that owns them shuts down.
  for (Pad& pad : _pads) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad.controller));
  if (_initialised) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlControls::TakeQueuedEvents() {
  SDL_PumpEvents();
  SDL_Event events[32];
  for (;;) {
    // Only the keyboard and controller ranges are removed, so window and mouse events stay queued
    // for others. Each call takes at most 32, hence the loop until both ranges come back empty or
    // fail.
    int count = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYUP);
    for (int i = 0; i < count; ++i) HandleEvent(&events[i]);
    const int pads = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
    for (int i = 0; i < pads; ++i) HandleEvent(&events[i]);
    if (count <= 0 && pads <= 0) break;
  }
  // The same pads also speak as raw joysticks; nobody here listens to those.
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

SdlControls::Pad* SdlControls::Find(int32_t instance) {
  const auto it = std::find_if(_pads.begin(), _pads.end(), [instance](const Pad& p) { return p.instance == instance; });
  return it == _pads.end() ? nullptr : &*it;
}

void SdlControls::AddPad(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Debug::LogWarning(std::string("A game pad cannot be opened: ") + SDL_GetError());
    return;
  }
  // A device index shifts as pads come and go, while the instance id stays with the pad and is
  // what its later events carry.
  const int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL counts opens of the same pad, so this close only undoes the second open and leaves the
  // stored one usable.
  if (Find(instance)) {  // announced twice (at start-up and by the hot-plug event)
    SDL_GameControllerClose(controller);
    return;
  }
  _pads.push_back({.instance = instance, .controller = controller});
  Debug::Log(std::string("Game pad connected: ") + (SDL_GameControllerName(controller) ? SDL_GameControllerName(controller) : "?"));
}

void SdlControls::RemovePad(int32_t instance) {
  Pad* pad = Find(instance);
  if (!pad) return;
  SDL_GameControllerClose(static_cast<SDL_GameController*>(pad->controller));
  // `pad` points into the vector, so it must not be used after this erase.
  std::erase_if(_pads, [instance](const Pad& p) { return p.instance == instance; });
  _padLost = true;
  Debug::Log("Game pad disconnected");
}

void SdlControls::Press(uint8_t buttons, InputDevice device) {
  _pressed |= buttons;
  _device = device;
}

void SdlControls::PadButton(Pad& pad, uint8_t button, bool down) {
  _lastPad = pad.instance;
  // Recorded before the early return, so that letting go also ends the hold.
  if (button == SDL_CONTROLLER_BUTTON_A) pad.a = down;
  if (!down) return;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: Press(B::Confirm, InputDevice::Pad); break;
    case SDL_CONTROLLER_BUTTON_B: Press(B::Back, InputDevice::Pad); break;
    case SDL_CONTROLLER_BUTTON_START: Press(B::Menu, InputDevice::Pad); break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: Press(B::Up, InputDevice::Pad); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: Press(B::Down, InputDevice::Pad); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: Press(B::Left, InputDevice::Pad); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: Press(B::Right, InputDevice::Pad); break;
    default: _device = InputDevice::Pad; break;
  }
}

void SdlControls::PadAxis(Pad& pad, uint8_t axis, int16_t value) {
  const float v = AxisValue(value);
  if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
    // Between the two thresholds the previous state stands: at 0.5 a pulled trigger stays pulled
    // and a released one stays released.
    pad.trigger = pad.trigger ? v >= kTriggerOff : v >= kTriggerOn;
    if (pad.trigger) _device = InputDevice::Pad;
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    pad.stick.x = v;
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
    pad.stick.y = -v;  // SDL's y grows downwards
  } else {
    return;
  }
  _lastPad = pad.instance;
  const float tilt = glm::length(pad.stick);
  if (tilt > kDeadZone) _device = InputDevice::Pad;
  // A push right to 0.7 presses Right once; holding it there adds nothing. Swinging to Up while
  // still at 0.6 or more presses Up at once, but repeating Right needs a return below 0.3 first.
  if (tilt < kFlickRearm) {
    pad.flick = 0;
  } else if (tilt >= kFlick && pad.flick != Lean(pad.stick)) {
    pad.flick = Lean(pad.stick);
    Press(pad.flick, InputDevice::Pad);
  }
}

void SdlControls::Key(int32_t key, bool down, bool repeat) {
  if (const uint8_t direction = KeyDirection(key)) {
    // Held directions follow every event, but only the first key-down latches a press, so
    // auto-repeat does not move the focus again.
    _keysDown = down ? (_keysDown | direction) : (_keysDown & ~direction);
    if (down && !repeat) Press(direction, InputDevice::Keyboard);
    return;
  }
  if (key == SDLK_SPACE) _space = down;
  if (!down || repeat) return;
  switch (key) {
    case SDLK_SPACE: case SDLK_RETURN: case SDLK_KP_ENTER: Press(B::Confirm, InputDevice::Keyboard); break;
    case SDLK_ESCAPE: Press(B::Back, InputDevice::Keyboard); break;
    default: break;
  }
}

void SdlControls::HandleEvent(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Key(e.key.keysym.sym, e.type == SDL_KEYDOWN, e.key.repeat != 0);
      break;
    // For an added pad `which` is a device index; for a removed one it is the instance id.
    case SDL_CONTROLLERDEVICEADDED:
      AddPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      RemovePad(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Pad* pad = Find(e.cbutton.which)) PadButton(*pad, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* pad = Find(e.caxis.which)) PadAxis(*pad, e.caxis.axis, e.caxis.value);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
      _device = InputDevice::Pointer;
      break;
    case SDL_WINDOWEVENT:
      // Keys let go in another window never arrive here.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        _keysDown = 0;
        _space = false;
      }
      break;
    default:
      break;
  }
}

glm::vec2 SdlControls::Steer() const {
  // The first pad tilted past the dead zone decides alone; keys steer only when no pad does.
  for (const Pad& pad : _pads) {
    const float tilt = glm::length(pad.stick);
    if (tilt <= kDeadZone) continue;
    // A tilt of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, so steering starts from zero at the dead
    // zone's edge. The cap covers corners, where the raw length can exceed 1.
    const float scaled = std::min((tilt - kDeadZone) / (1.0f - kDeadZone), 1.0f);
    return pad.stick / tilt * scaled;
  }
  return DirectionsToVector(_keysDown);
}

bool SdlControls::Hold() const {
  return _space || std::any_of(_pads.begin(), _pads.end(), [](const Pad& p) { return p.a || p.trigger; });
}

ControlSample SdlControls::Sample() {
  // Events must be taken before the state below is read, or they would show up a sample late.
  if (_events == Events::TakenFromQueue && _initialised) TakeQueuedEvents();
  ControlSample sample;
  sample.hold = Hold();
  sample.steer = Steer();
  sample.pressed = _pressed;
  sample.device = _device;
  sample.padLost = _padLost;
  _pressed = 0;
  _padLost = false;
  return sample;
}

void SdlControls::Rumble(float strength, uint32_t milliseconds) {
  // The pad used last may be unplugged by now; the first one connected then stands in.
  Pad* pad = Find(_lastPad);
  if (!pad && !_pads.empty()) pad = &_pads.front();
  if (!pad) return;
  // Clamping first keeps the product within 16 bits: 0.5 gives 32767.
  const auto level = static_cast<uint16_t>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
  SDL_GameControllerRumble(static_cast<SDL_GameController*>(pad->controller), level, level, milliseconds);
}
