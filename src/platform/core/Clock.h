#pragma once
// Game time kept in whole microseconds so a run at a fixed frame time repeats exactly.
#include <cstdint>

class Clock {
 public:
  static constexpr int64_t kDefaultFixedStepMicros = 20000;
  static constexpr int64_t kMaxFrameMicros = 333333;  // a long stall does not run a burst of steps

  // A duration given in seconds by game code: negative or non-finite times are logged (naming
  // `what`) and read as 0; huge ones are capped so sums of times cannot overflow.
  static int64_t DurationMicros(float seconds, const char* what);

  void BeginFrame(int64_t unscaledDeltaMicros);
  // Advances to the next physics step when one is due in this frame.
  bool BeginFixedStep();
  void EndFixedSteps() { _inFixedStep = false; }

  float time() const { return Seconds(_inFixedStep ? _fixedTime : _time); }
  float deltaTime() const { return Seconds(_inFixedStep ? _fixedStep : _delta); }
  float frameDeltaTime() const { return Seconds(_delta); }
  float fixedDeltaTime() const { return Seconds(_fixedStep); }
  float fixedTime() const { return Seconds(_fixedTime); }
  float unscaledTime() const { return Seconds(_unscaledTime); }
  float unscaledDeltaTime() const { return Seconds(_unscaledDelta); }
  float timeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }
  void SetFixedDeltaTime(float seconds);
  int64_t frameCount() const { return _frameCount; }
  bool inFixedStep() const { return _inFixedStep; }

  int64_t timeMicros() const { return _inFixedStep ? _fixedTime : _time; }
  int64_t unscaledTimeMicros() const { return _unscaledTime; }

 private:
  static float Seconds(int64_t micros) { return static_cast<float>(static_cast<double>(micros) * 1e-6); }

  int64_t _time = 0;
  int64_t _delta = 0;
  int64_t _fixedTime = 0;
  int64_t _fixedStep = kDefaultFixedStepMicros;
  int64_t _unscaledTime = 0;
  int64_t _unscaledDelta = 0;
  int64_t _frameCount = 0;
  float _timeScale = 1.0f;
  bool _inFixedStep = false;
};
