#pragma once
// A text that always reads the rich-text tags: documents and in-world captions. It is a type of
// its own so that such texts can be found apart from the plain labels of a HUD.
#include "platform/ui/Text.h"

class RichText final : public Text {
 public:
  static void Describe(TypeBuilder<RichText>& t);

 protected:
  bool ReadsTags() const override { return true; }
};
