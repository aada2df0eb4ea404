#pragma once
// How Rigidbody::AddForce and AddTorque apply their vector.
enum class ForceMode {
  Force,           // spread over the next physics step, through the mass: dv = F / m * dt
  Acceleration,    // spread over the next physics step, whatever the mass: dv = a * dt
  Impulse,         // at once, through the mass: dv = J / m
  VelocityChange,  // at once, whatever the mass: dv = value
};
