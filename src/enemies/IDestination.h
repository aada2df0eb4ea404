#pragma once
// What an active enemy does each frame: walk somewhere, chase, shoot. The enemy owns one and
// calls Update once per frame while the enemy is visible.

namespace App::GameScene::Entities {
class Enemy;
}

namespace App::GameScene::Libs::Destinations {

class IDestination {
 public:
  virtual ~IDestination() = default;
  virtual bool IsEnabled() const = 0;
  virtual void SetIsEnabled(bool isEnabled) = 0;
  virtual void Update(Entities::Enemy& enemy) = 0;
};

}  // namespace App::GameScene::Libs::Destinations
