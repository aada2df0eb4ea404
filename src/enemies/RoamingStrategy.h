#pragma once
// Wanders the enemy between random points of an area (its x is world X, its y world Z). The
// points lie at height 0, so on ground higher than 1 unit the enemy never counts as arrived.
#include <glm/vec3.hpp>

#include "enemies/IDestination.h"
#include "platform/ui/Rect.h"

namespace App::GameScene::Libs::Destinations {

class RoamingStrategy final : public IDestination {
 public:
  explicit RoamingStrategy(const Rect& area);

  bool IsEnabled() const override { return _isEnabled; }
  void SetIsEnabled(bool isEnabled) override { _isEnabled = isEnabled; }
  // Hands out a fresh point whenever the enemy has arrived, and on the first enabled update.
  void Update(Entities::Enemy& enemy) override;

  // A random point of the area at height 0; logged.
  glm::vec3 GetDestination() const;
  // True until a point has been handed out; then whether `pos` is within 1 unit of it.
  bool IsArrive(const glm::vec3& pos) const;

 private:
  Rect _area;
  bool _setDestination = false;
  glm::vec3 _destination;
  bool _isEnabled = false;
};

}  // namespace App::GameScene::Libs::Destinations
