/*
 * Formats a gesture as text through std::to_chars, which ignores the locale.
 */
#include "player/Direction.h"

#include <charconv>

namespace App::GameScene::Libs {
namespace {
std::string Shortest(float value) {
  char buffer[32];
  // The shortest form of a float fits in 32 characters.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}
}  // namespace

std::string Direction::ToString() const { return "Distance=" + Shortest(Distance) + " Angle=" + Shortest(Angle); }

}  // namespace App::GameScene::Libs
