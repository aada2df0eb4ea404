#pragma once
// A fingerprint of the game's state at the end of a frame: every active object's name and local
// placement in hierarchy order, what each bag holds, and the run state (stage, score, coins, the
// enemies kept for a continue). Two runs that agree here agree in everything the player sees.
// The banner the ads service draws over the game is not the game's state and is left out.
#include <cstdint>

namespace App::Libs {

class StateHash {
 public:
  static uint64_t OfScene();
};

}  // namespace App::Libs
