#pragma once
// One steering gesture: strength (1 at the gesture's full radius) and heading in degrees
// (0 is +Z, 90 is +X).
#include <string>

namespace App::GameScene::Libs {

struct Direction {
  float Distance = 0.0f;
  float Angle = 0.0f;

  static const Direction Default;
  // "Distance={0} Angle={1}", each number in its shortest form.
  std::string ToString() const;
};

inline const Direction Direction::Default{};

}  // namespace App::GameScene::Libs
