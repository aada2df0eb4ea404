#pragma once
// Picks its canvas's scaling rule once, when it starts: a screen narrower than the reference aspect
// (a tall phone) scales the canvas with its width, any other with its height, so the layout never
// spills off the short side.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class CanvasScaler;
template <class T>
class TypeBuilder;

namespace Quillbox::UserInterfaces {

class AdaptiveCanvasScaler final : public Behaviour {
 public:
  static constexpr float ReferenceAspectRatio = 0.56f;  // width / height

  // 0 (match the width) below the reference aspect, else 1 (match the height).
  static float MatchFor(int screenWidth, int screenHeight);

  void Start() override;
  static void Describe(TypeBuilder<AdaptiveCanvasScaler>& t);

 private:
  Ref<CanvasScaler> _canvasScaler;
};

}  // namespace Quillbox::UserInterfaces
