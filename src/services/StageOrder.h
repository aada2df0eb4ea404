#pragma once
// Which stage layout each of the twenty stage slots plays ("Confs/StageOrder" + variant). It lives
// beside the remote configuration that selects it, so the service wrappers need no game folder.
#include <vector>

#include "platform/assets/Asset.h"

template <class T>
class TypeBuilder;

namespace App::Scripts::GameScene::Libs {

class StageOrder final : public ScriptableObject {
 public:
  std::vector<int> Order;
  static void Describe(TypeBuilder<StageOrder>& t);
};

}  // namespace App::Scripts::GameScene::Libs
