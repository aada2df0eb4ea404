#pragma once
// Areas that layouts mark for bringing enemies back. Nothing calls Respawn, and it does nothing.
#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class Enemy;

class RespawnArea final : public Behaviour {
 public:
  enum class RespawnType { All = 0, Rotation = 1 };
  // In data: {"Size": 2, "Position": "@Path/To/Marker"}.
  struct Rect {
    float Size = 0.0f;
    Ref<Transform> Position;
  };

  RespawnType Type() const { return _type; }
  const std::vector<Rect>& Areas() const { return _areas; }

  void Respawn(const std::vector<Enemy*>& enemies);

  void Start() override;

  static void Describe(TypeBuilder<RespawnArea>& t);

 private:
  RespawnType _type = RespawnType::All;
  std::vector<Rect> _areas;
  int _index = 0;
};

}  // namespace App::GameScene::Entities

NOZZLE_ENUM_NAMES(App::GameScene::Entities::RespawnArea::RespawnType,
                  {App::GameScene::Entities::RespawnArea::RespawnType::All, "All"},
                  {App::GameScene::Entities::RespawnArea::RespawnType::Rotation, "Rotation"});
