#pragma once
// Tweens of a transform, hosted by the transform itself, so they end with its object. Each starts
// from the transform's value at the moment the tween starts.
#include <memory>

#include <glm/vec3.hpp>

#include "platform/tween/Tween.h"

class Transform;

namespace TweenShortcuts {

std::shared_ptr<Tween> MoveTo(Transform& transform, const glm::vec3& worldEnd, float duration);
std::shared_ptr<Tween> LocalMoveTo(Transform& transform, const glm::vec3& localEnd, float duration);
// Only the local height; x and z stay free for others to change meanwhile.
std::shared_ptr<Tween> LocalMoveYTo(Transform& transform, float localEndY, float duration);
std::shared_ptr<Tween> LocalScaleTo(Transform& transform, const glm::vec3& end, float duration);

}  // namespace TweenShortcuts
