#pragma once
// A value between minValue and maxValue (whole numbers if set), shown by stretching the fill
// rectangle and placing the handle along the direction. Pressing or dragging on it while
// interactable moves the value to the pointer, measured in the handle's parent rectangle (else
// the fill's parent, else its own); each change raises onValueChanged with the new value.
// A slider marked as a switch (`_tapFlips`) is a two-position switch: a tap anywhere on it (a
// press let go within EventSystem::kDragThreshold pixels and kTapSeconds) flips it between its
// ends instead, and only a drag moves it to the pointer.
#include "platform/assets/EnumNames.h"
#include "platform/assets/WiredEvent.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/Selectable.h"

class RectTransform;

class Slider final : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  static constexpr float kTapSeconds = 0.3f;
  static void Describe(TypeBuilder<Slider>& t);

  float value() const { return _value; }
  // Clamped (and rounded for whole numbers); raises onValueChanged when the value changes.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);
  float minValue() const { return _minValue; }
  void SetMinValue(float value);
  float maxValue() const { return _maxValue; }
  void SetMaxValue(float value);
  bool wholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool on);
  Direction direction() const { return _direction; }
  void SetDirection(Direction direction);
  void SetFillRect(RectTransform* rect);
  void SetHandleRect(RectTransform* rect);
  bool tapFlips() const { return _tapFlips; }
  void SetTapFlips(bool on) { _tapFlips = on; }
  WiredEvent<float>& onValueChanged() { return _onValueChanged; }

  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEnable() override;

 private:
  float Clamped(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void MoveTo(glm::vec2 screenPoint);
  int axis() const;
  bool reversed() const;
  bool IsTap(const PointerEventData& eventData) const;

  Ref<RectTransform> _fillRect;
  Ref<RectTransform> _handleRect;
  Direction _direction = Direction::LeftToRight;
  float _minValue = 0.0f;
  float _maxValue = 1.0f;
  bool _wholeNumbers = false;
  float _value = 0.0f;
  bool _tapFlips = false;
  bool _pressed = false;
  float _pressTime = 0.0f;  // unscaled, so a paused game still tells a tap from a hold
  WiredEvent<float> _onValueChanged;
};

NOZZLE_ENUM_NAMES(Slider::Direction, {Slider::Direction::LeftToRight, "LeftToRight"},
                  {Slider::Direction::RightToLeft, "RightToLeft"}, {Slider::Direction::BottomToTop, "BottomToTop"},
                  {Slider::Direction::TopToBottom, "TopToBottom"});
