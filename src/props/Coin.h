#pragma once
// A spinning coin. Unlike other props it never checks the fall height. An object activator hides
// it until its zone is cleared, then it grows into view.
#include "props/IActivatable.h"
#include "props/Obstacle.h"

namespace App::GameScene::Entities {

class Coin final : public Obstacle, public Libs::IActivatable {
 public:
  static constexpr float SpinDegreesPerFrame = 4.0f;

  // Shows the coin at scale 0 and grows it to full size in 0.5 s.
  void Activate() override;
  void Deactivate() override;

  static void Describe(TypeBuilder<Coin>& t);

 protected:
  void UpdateInner() override;

 private:
  Routine DoGrow();
};

}  // namespace App::GameScene::Entities
