#pragma once
// The device's vibration motor. Desktops have none, so a pulse does nothing there; in the web
// build it is navigator.vibrate, on browsers that have it (phones, mostly).
namespace HapticMotor {

void Pulse(int milliseconds);

}  // namespace HapticMotor
