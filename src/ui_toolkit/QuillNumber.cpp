/*
 * Keeps a shown number apart from its target and, in each frame where they differ, moves the shown
 * one and hands it to the digits text for formatting.
 */
#include "ui_toolkit/QuillNumber.h"

#include <algorithm>

#include "platform/assets/TypeRegistry.h"
#include "ui_toolkit/QuillNumberText.h"

namespace Quillbox::UserInterfaces {

void QuillNumber::Describe(TypeBuilder<QuillNumber>& t) {
  t.Field("_digits", &QuillNumber::_digits)
      .Field("_number", &QuillNumber::_number)
      .Field("EnableEasing", &QuillNumber::EnableEasing)
      .Field("Min", &QuillNumber::Min)
      .Field("Max", &QuillNumber::Max)
      .Field("MinimumThreshold", &QuillNumber::MinimumThreshold);
}

bool QuillNumber::SeparateEach3Digits() const { return _digits && _digits->SeparateEach3Digits(); }

void QuillNumber::SetSeparateEach3Digits(bool separate) {
  if (_digits) _digits->SetSeparateEach3Digits(separate);
}

// Shows the authored number at once; the display then rolls up to it from 0.
void QuillNumber::Start() {
  if (_digits) _digits->SetLong(_number);
}

int64_t QuillNumber::NextRolled(int64_t current, int64_t target) const {
  const int64_t distance = target - current;
  const int64_t sign = distance < 0 ? -1 : 1;
  const int64_t magnitude = distance < 0 ? -distance : distance;
  // A distance of 100 gives a step of 12, the next one of 88 gives 11. MinimumThreshold must not
  // drop below 8: a distance of 5 would then divide to a step of 0 and the counter would stand
  // still.
  const int64_t step = magnitude < MinimumThreshold ? 1 : magnitude / 8;
  return std::max(Min, std::min(current + sign * step, Max));  // Min wins when the range is empty
}

void QuillNumber::Update() {
  if (_currentNumber == _number) return;
  // Min and Max act on the eased path alone; without easing the number is shown as it is.
  const int64_t shown = EnableEasing ? NextRolled(_currentNumber, _number) : _number;
  _currentNumber = shown;
  if (_digits) _digits->SetLong(shown);
}

}  // namespace Quillbox::UserInterfaces
