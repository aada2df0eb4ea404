/*
 * Drives the hand by switching its own object on and off and by passing a trigger hash to its
 * Animator. Start hides it, Show activates it and sets the trigger, and the Animator takes that
 * trigger in a later LateUpdate.
 */
#include "game_flow/TutorialHandIcon.h"

#include "platform/animation/Animator.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/ui/RectTransform.h"

namespace App::GameScene::Controllers {

// StringToHash reads no other static data, so these can be initialized before or after the statics
// of other source files.
const int TutorialHandIcon::AnimIndex::Idle = Animator::StringToHash("Idle");
const int TutorialHandIcon::AnimIndex::Touch = Animator::StringToHash("Touch");
const int TutorialHandIcon::AnimIndex::SwipeLeft = Animator::StringToHash("SwipeLeft");
const int TutorialHandIcon::AnimIndex::SwipeRight = Animator::StringToHash("SwipeRight");

void TutorialHandIcon::Describe(TypeBuilder<TutorialHandIcon>& t) { t.Field("_animator", &TutorialHandIcon::_animator); }

// The rectangle is cached on waking, so a place given before the first frame is kept.
void TutorialHandIcon::Awake() { _rt = GetComponent<RectTransform>(); }

void TutorialHandIcon::Start() { gameObject().SetActive(false); }

void TutorialHandIcon::Show(Anim anim) {
  gameObject().SetActive(true);
  if (_animator) _animator->SetTrigger(AnimationIndexFromAnim(anim));
}

void TutorialHandIcon::Hide() { gameObject().SetActive(false); }

void TutorialHandIcon::SetPosition(float x) {
  if (_rt) _rt->SetAnchoredPosition({x, _rt->anchoredPosition().y});
}

// The switch has no default case, so a compiler can warn when an enumerator is added without a
// trigger.
int TutorialHandIcon::AnimationIndexFromAnim(Anim anim) {
  switch (anim) {
    case Anim::Touch:
      return AnimIndex::Touch;
    case Anim::SwipeLeft:
      return AnimIndex::SwipeLeft;
    case Anim::SwipeRight:
      return AnimIndex::SwipeRight;
  }
  return AnimIndex::Idle;
}

}  // namespace App::GameScene::Controllers
