/*
 * Keeps a scroll offset and writes it to the content as its anchored y. Drags, wheel steps and
 * direct calls all pass through the clamp in SetVerticalOffset, and LateUpdate repeats it so that
 * the offset still fits after the text or the viewport has changed size.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
  t.Field("_content", &ScrollRect::_content).Field("_scrollSensitivity", &ScrollRect::_scrollSensitivity);
}

float ScrollRect::ViewportHeight() const {
  const auto* viewport = gameObject().GetComponent<RectTransform>();
  return viewport ? viewport->rect().height : 0.0f;
}

float ScrollRect::PixelsPerUnit() const {
  const auto* viewport = gameObject().GetComponent<RectTransform>();
  if (!viewport || viewport->rect().height <= 0.0f) return 1.0f;
  const auto corners = viewport->GetWorldCorners();
  const float pixels = corners[1].y - corners[0].y;
  // A viewport 600 units high that covers 900 pixels gives 1.5, so a drag of 30 pixels scrolls 20
  // units. The fallback of 1 keeps OnDrag from dividing by zero.
  return pixels > 0.0f ? pixels / viewport->rect().height : 1.0f;
}

float ScrollRect::maxOffset() const {
  if (!_content) return 0.0f;
  // Content of 1000 in a viewport of 600 can move 400; shorter content gets 0, which also keeps
  // the clamp's bounds in order.
  return std::max(0.0f, _content->rect().height - ViewportHeight());
}

void ScrollRect::SetVerticalOffset(float offset) {
  _offset = std::clamp(offset, 0.0f, maxOffset());
  PlaceContent();
}

void ScrollRect::PlaceContent() {
  if (!_content) return;
  const glm::vec2 position = _content->anchoredPosition();
  _content->SetAnchoredPosition({position.x, _offset});
}

// A drag toward the top of the screen lifts the content, bringing its later lines in.
void ScrollRect::OnDrag(const PointerEventData& eventData) {
  SetVerticalOffset(_offset + eventData.delta.y / PixelsPerUnit());
}

// The wheel turned away from the user goes back toward the start.
void ScrollRect::OnScroll(const PointerEventData& eventData) {
  SetVerticalOffset(_offset - eventData.scrollDelta.y * _scrollSensitivity);
}

void ScrollRect::LateUpdate() {
  if (!_content) return;
  // Without a positive text height the content keeps the size it has.
  if (const Text* text = _content->gameObject().GetComponent<Text>(); text && text->preferredHeight() > 0.0f) {
    _content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, text->preferredHeight());
  }
  // Must follow the resize, since maxOffset reads the content's height.
  SetVerticalOffset(_offset);
}
