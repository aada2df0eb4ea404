#pragma once
// The one-line hint of a mechanic, on the template that brings it (a bridge, a tower, a prop).
// Nothing reads it in play: tools/make_layouts.py puts it on a HintSign in the first layout of
// each stage order that holds the template, and --check-assets checks that every such layout has
// that sign with this text.
#include <string>

#include "platform/core/Component.h"

template <class T>
class TypeBuilder;

namespace App::GameScene::Entities {

class Hint final : public Component {
 public:
  // Every folder whose templates carry a Hint registers it with its own types.
  static void Register();
  const std::string& Text() const { return _text; }
  static void Describe(TypeBuilder<Hint>& t);

 private:
  std::string _text;
};

}  // namespace App::GameScene::Entities
