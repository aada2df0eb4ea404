#pragma once
// The hand that invites the first touch: shown at a horizontal place with one of its animations.
#include "platform/assets/EnumNames.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animator;
class RectTransform;
template <class T>
class TypeBuilder;

namespace App::GameScene::Controllers {

class TutorialHandIcon final : public Behaviour {
 public:
  enum class Anim { Touch = 0, SwipeLeft = 1, SwipeRight = 2 };
  // Animator hashes of the hand's trigger names.
  struct AnimIndex {
    static const int Idle;
    static const int Touch;
    static const int SwipeLeft;
    static const int SwipeRight;
  };

  // Activates the hand and sets the trigger of `anim`.
  void Show(Anim anim);
  void Hide();
  // The anchored x; y stays.
  void SetPosition(float x);
  // Idle for a value outside the enumeration.
  static int AnimationIndexFromAnim(Anim anim);

  void Awake() override;
  void Start() override;
  static void Describe(TypeBuilder<TutorialHandIcon>& t);

 private:
  Ref<Animator> _animator;
  Ref<RectTransform> _rt;
};

}  // namespace App::GameScene::Controllers

NOZZLE_ENUM_NAMES(App::GameScene::Controllers::TutorialHandIcon::Anim,
                  {App::GameScene::Controllers::TutorialHandIcon::Anim::Touch, "Touch"},
                  {App::GameScene::Controllers::TutorialHandIcon::Anim::SwipeLeft, "SwipeLeft"},
                  {App::GameScene::Controllers::TutorialHandIcon::Anim::SwipeRight, "SwipeRight"});
