/*
 * Keeps a value within a range, shows it through the anchors of a fill and a handle, and turns
 * pointer positions back into values. Set is where a value is checked, clamped, stored, shown and
 * announced; the range setters pass the current value through it again. Pointer events reach the
 * value through MoveTo, except that a tap on a slider with _tapFlips jumps to the other end.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPlacement.h"

void Slider::Describe(TypeBuilder<Slider>& t) {
  t.Inherit<Selectable>()
      .Field("_fillRect", &Slider::_fillRect)
      .Field("_handleRect", &Slider::_handleRect)
      .Field("_direction", &Slider::_direction)
      .Field("_minValue", &Slider::_minValue)
      .Field("_maxValue", &Slider::_maxValue)
      .Field("_wholeNumbers", &Slider::_wholeNumbers)
      .Field("_value", &Slider::_value)
      .Field("_tapFlips", &Slider::_tapFlips)
      .Field("_onValueChanged", &Slider::_onValueChanged);
}

// The result indexes a glm::vec2: 0 is x, 1 is y.
int Slider::axis() const {
  return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const { return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom; }

float Slider::Clamped(float value) const {
  // The bounds are sorted because std::clamp needs low <= high, while the minimum may be set above
  // the maximum.
  const float v = std::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
  return _wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A descending one works: 7.5 between 10 and 0 gives -2.5 /
  // -10 = 0.25.
  if (_maxValue == _minValue) return 0.0f;
  return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(_minValue + (_maxValue - _minValue) * normalized); }

void Slider::SetMinValue(float value) {
  _minValue = value;
  // Brings the value into the new range and tells listeners if that changed it.
  Set(_value, true);
}

void Slider::SetMaxValue(float value) {
  _maxValue = value;
  Set(_value, true);
}

void Slider::SetWholeNumbers(bool on) {
  _wholeNumbers = on;
  Set(_value, true);
}

void Slider::SetDirection(Direction direction) {
  _direction = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
  _fillRect = rect;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
  _handleRect = rect;
  UpdateVisuals();
}

void Slider::Set(float value, bool notify) {
  if (!std::isfinite(value)) {
    Debug::LogError("Slider '" + name() + "': a value that is not a finite number is ignored");
    return;
  }
  const float clamped = Clamped(value);
  const bool changed = clamped != _value;
  _value = clamped;
  // Runs even for an unchanged value, since a new range moves the handle too. Listeners are called
  // last, when value and visuals already agree.
  UpdateVisuals();
  if (changed && notify) _onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
  const int a = axis();
  // Value 3 of 0..10 gives 0.3, or 0.7 when reversed; the fill then spans 0.7 to 1. Only anchors
  // along the slider's axis change.
  const float at = reversed() ? 1.0f - normalizedValue() : normalizedValue();
  if (RectTransform* fill = _fillRect.get()) {
    glm::vec2 low = fill->anchorMin();
    glm::vec2 high = fill->anchorMax();
    low[a] = reversed() ? at : 0.0f;
    high[a] = reversed() ? 1.0f : at;
    fill->SetAnchorMin(low);
    fill->SetAnchorMax(high);
  }
  if (RectTransform* handle = _handleRect.get()) {
    glm::vec2 low = handle->anchorMin();
    glm::vec2 high = handle->anchorMax();
    low[a] = high[a] = at;
    handle->SetAnchorMin(low);
    handle->SetAnchorMax(high);
  }
}

void Slider::MoveTo(glm::vec2 screenPoint) {
  // Anchors are fractions of the parent's rectangle, so the pointer is measured in the parent of
  // the handle, or of the fill when there is no handle.
  const RectTransform* inner = _handleRect ? _handleRect.get() : _fillRect.get();
  const GameObject* track = inner && inner->gameObject().parent() ? inner->gameObject().parent() : &gameObject();
  const UiPlacement area = UiPlacement::Of(*track);
  glm::vec2 local;
  if (!area.ToLocal(screenPoint, local)) return;
  const Rect& r = area.rect;
  const int a = axis();
  if (r.size()[a] == 0.0f) return;
  // On a track from -100 to 100, a point at 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
  const float t = std::clamp((local[a] - r.min()[a]) / r.size()[a], 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1.0f - t : t);
}

bool Slider::IsTap(const PointerEventData& eventData) const {
  // Unscaled time keeps the limit the same when the game is slowed or paused.
  return !eventData.dragging && Time::unscaledTime() - _pressTime <= kTapSeconds;
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (!IsInteractable()) return;
  _pressed = true;
  _pressTime = Time::unscaledTime();
  if (!_tapFlips) MoveTo(eventData.position);
}

void Slider::OnPointerUp(const PointerEventData& eventData) {
  Selectable::OnPointerUp(eventData);
  // Cleared on every release, so a press that began while the slider was not interactable does
  // nothing here.
  const bool pressed = std::exchange(_pressed, false);
  if (!_tapFlips || !pressed || !IsInteractable()) return;
  if (IsTap(eventData)) {
    SetValue(normalizedValue() < 0.5f ? _maxValue : _minValue);
  } else {
    MoveTo(eventData.position);
  }
}

void Slider::OnDrag(const PointerEventData& eventData) {
  // A flipping slider holds still until the press is too long or too far to be a tap; otherwise a
  // small movement would shift the value before the flip.
  if (!IsInteractable() || (_tapFlips && IsTap(eventData))) return;
  MoveTo(eventData.position);
}

// Clamps the stored value and places the fill and handle without notifying listeners.
void Slider::OnEnable() { Set(_value, false); }
