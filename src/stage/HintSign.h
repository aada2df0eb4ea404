#pragma once
// An in-world sign on the course that shows a mechanic's hint (see Hint). `_mechanic` names the
// template whose Hint it shows, so --check-assets can tell which mechanic a layout explains; the
// text itself is on the sign's caption, a plain Text, which the stage keeps for every stage number
// (only the first stage's RichText captions are a tutorial).
#include <string>

#include "platform/core/Component.h"

template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class HintSign final : public Component {
 public:
  const std::string& Mechanic() const { return _mechanic; }
  static void Describe(TypeBuilder<HintSign>& t);

 private:
  std::string _mechanic;
};

}  // namespace App::GameScene::Entities
