#pragma once
// A bare runtime with a tween runner, one host object and the errors logged meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenRunner.h"

class TweenFixture : public ::testing::Test {
 protected:
  static constexpr int64_t kFrameMicros = 25000;

  TweenFixture() {
    _listener = Debug::AddListener([this](Debug::Level level, const std::string& message) {
      if (level == Debug::Level::Error) errors.push_back(message);
    });
  }
  ~TweenFixture() override { Debug::RemoveListener(_listener); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.RunFrameMicros(kFrameMicros);
  }
  // Runs frames up to the given one, counted from 1 for the first frame of the test.
  void RunToFrame(int frame) { Frames(frame - static_cast<int>(Time::frameCount())); }

  Runtime runtime;
  TweenRunner tweens{runtime};
  GameObject* object = GameObject::Create("Host");
  Component* host = &object->transform();
  std::vector<std::string> errors;

 private:
  int _listener = 0;
};
