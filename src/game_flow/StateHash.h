#pragma once
// A fingerprint of the game's state at the end of a frame: every active object's name and local
// placement in hierarchy order, what each bag holds, and the run state (stage, score, coins, the
// enemies kept for a continue). Two runs that agree here agree in everything the player sees.
#include <cstdint>

namespace App::Libs {

class StateHash {
 public:
  static uint64_t OfScene();
};

}  // namespace App::Libs
