#pragma once
// Game time of the current runtime. Inside a physics step, time and deltaTime are the step's.
#include <cstdint>

namespace Time {

float time();
float deltaTime();
// The current frame's scaled time, also inside a physics step (per-frame work started there).
float frameDeltaTime();
float fixedDeltaTime();
void SetFixedDeltaTime(float seconds);
float fixedTime();
float unscaledTime();
float unscaledDeltaTime();
float timeScale();
void SetTimeScale(float scale);
int64_t frameCount();

}  // namespace Time
