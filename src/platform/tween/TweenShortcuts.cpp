/*
 * Wraps getter and setter pairs of a transform into tweens. The lambdas hold a bare pointer that
 * keeps nothing alive, so they rely on the transform also being the tween's host.
 */
#include "platform/tween/TweenShortcuts.h"

#include "platform/core/Transform.h"

namespace TweenShortcuts {

// Both ends are world positions and the start is read once, so a parent moving meanwhile does not
// shift the path.
std::shared_ptr<Tween> MoveTo(Transform& transform, const glm::vec3& worldEnd, float duration) {
  Transform* t = &transform;
  return Tween::To(
      t, [t] { return t->position(); }, [t](const glm::vec3& p) { t->SetPosition(p); }, worldEnd, duration);
}

std::shared_ptr<Tween> LocalMoveTo(Transform& transform, const glm::vec3& localEnd, float duration) {
  Transform* t = &transform;
  return Tween::To(
      t, [t] { return t->localPosition(); }, [t](const glm::vec3& p) { t->SetLocalPosition(p); }, localEnd,
      duration);
}

std::shared_ptr<Tween> LocalMoveYTo(Transform& transform, float localEndY, float duration) {
  Transform* t = &transform;
  return Tween::To(
      t, [t] { return t->localPosition().y; },
      [t](float y) {
        // Read again at each update, so an x changed by other code halfway through is kept.
        glm::vec3 p = t->localPosition();
        p.y = y;
        t->SetLocalPosition(p);
      },
      localEndY, duration);
}

std::shared_ptr<Tween> LocalScaleTo(Transform& transform, const glm::vec3& end, float duration) {
  Transform* t = &transform;
  return Tween::To(
      t, [t] { return t->localScale(); }, [t](const glm::vec3& s) { t->SetLocalScale(s); }, end, duration);
}

}  // namespace TweenShortcuts
