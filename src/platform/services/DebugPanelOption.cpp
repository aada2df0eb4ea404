/*
 * Describes one entry of the debug panel as a kind plus callbacks into the code that owns the
 * value. The factory functions fill in only the callbacks their kind needs, and the accessors
 * check for an empty callback, so using an option as the wrong kind does nothing or gives a
 * neutral result. Numbers of both kinds travel as double and are converted back inside the setter
 * callbacks.
 */
#include "platform/services/DebugPanelOption.h"

#include <algorithm>
#include <cmath>
#include <utility>

DebugPanelOption::DebugPanelOption(Kind kind, std::string displayName, int priority)
    : _kind(kind), _displayName(std::move(displayName)), _priority(priority) {}

// A reversed range is read the right way round; a missing increment becomes a hundredth of it.
DebugPanelOption::Range DebugPanelOption::CheckedRange(double min, double max, double increment) {
  if (min > max) std::swap(min, max);
  // The negated test also catches NaN. A range of 0 to 50 without an increment gets 0.5; an empty
  // range gets 1, so the increment is above zero.
  if (!(increment > 0.0)) increment = max > min ? (max - min) / 100.0 : 1.0;
  return {min, max, increment};
}

DebugPanelOption DebugPanelOption::Int(std::string displayName, int priority, std::function<int()> get,
                                       std::function<void(int)> set, int min, int max, int increment) {
  DebugPanelOption option(Kind::Int, std::move(displayName), priority);
  // Whole numbers step by at least 1, so the fractional fallback in CheckedRange is not used for
  // them.
  option._range = CheckedRange(min, max, std::max(increment, 1));
  option._getNumber = [get = std::move(get)] { return static_cast<double>(get()); };
  option._setNumber = [set = std::move(set)](double v) { set(static_cast<int>(v)); };
  return option;
}

DebugPanelOption DebugPanelOption::Float(std::string displayName, int priority, std::function<float()> get,
                                         std::function<void(float)> set, float min, float max, float increment) {
  DebugPanelOption option(Kind::Float, std::move(displayName), priority);
  option._range = CheckedRange(min, max, increment);
  option._getNumber = [get = std::move(get)] { return static_cast<double>(get()); };
  option._setNumber = [set = std::move(set)](double v) { set(static_cast<float>(v)); };
  return option;
}

DebugPanelOption DebugPanelOption::Toggle(std::string displayName, int priority, std::function<bool()> get,
                                          std::function<void(bool)> set) {
  DebugPanelOption option(Kind::Toggle, std::move(displayName), priority);
  option._getFlag = std::move(get);
  option._setFlag = std::move(set);
  return option;
}

DebugPanelOption DebugPanelOption::Text(std::string displayName, int priority, std::function<std::string()> get) {
  DebugPanelOption option(Kind::Text, std::move(displayName), priority);
  option._getText = std::move(get);
  return option;
}

DebugPanelOption DebugPanelOption::Button(std::string displayName, int priority, std::function<void()> press) {
  DebugPanelOption option(Kind::Button, std::move(displayName), priority);
  option._press = std::move(press);
  return option;
}

double DebugPanelOption::Value() const { return _getNumber ? _getNumber() : 0.0; }

void DebugPanelOption::SetValue(double value) const {
  // NaN would pass through std::clamp unchanged, and converting it to int is undefined.
  if (!_setNumber || std::isnan(value)) return;
  value = std::clamp(value, _range.min, _range.max);
  // The Int setter's cast truncates, so without rounding 2.7 would be stored as 2 instead of 3.
  _setNumber(_kind == Kind::Int ? std::round(value) : value);
}

// Goes through SetValue, so a step stops at the limit: from 9.8 with increment 0.5 and maximum 10,
// one step gives 10. Negative counts step down.
void DebugPanelOption::Step(int increments) const { SetValue(Value() + increments * _range.increment); }

// Finds how many decimals show the increment exactly by multiplying by ten until it is nearly
// whole: 0.05, 0.5, 5 gives 2. The tolerance absorbs the error of increments that began as float,
// and the search stops at 6.
int DebugPanelOption::Decimals() const {
  if (_kind != Kind::Float) return 0;
  double scaled = _range.increment;
  for (int digits = 0; digits < 6; ++digits, scaled *= 10.0) {
    if (std::abs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled)) return digits;
  }
  return 6;
}

bool DebugPanelOption::IsOn() const { return _getFlag && _getFlag(); }

void DebugPanelOption::SetOn(bool on) const {
  if (_setFlag) _setFlag(on);
}

std::string DebugPanelOption::ReadText() const { return _getText ? _getText() : std::string(); }

void DebugPanelOption::Press() const {
  if (_press) _press();
}
