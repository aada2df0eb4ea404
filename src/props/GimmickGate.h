#pragma once
// A gate across the course that a switch wired to it in the layout opens for good.
#include "platform/core/Behaviour.h"

template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class GimmickGate final : public Behaviour {
 public:
  void OnPushButton();

  static void Describe(TypeBuilder<GimmickGate>& t);
};

}  // namespace App::GameScene::Entities
