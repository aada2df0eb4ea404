#pragma once
// One entry of the debug panel, read and written through the owner's accessors each time the
// panel draws: a whole or decimal number kept within its range and stepped by its increment, an
// on/off toggle, a read-only text, or a button that runs an operation. Display names are UTF-8.
#include <functional>
#include <string>

class DebugPanelOption {
 public:
  enum class Kind { Int, Float, Toggle, Text, Button };
  struct Range {
    double min;
    double max;
    double increment;
  };

  static DebugPanelOption Int(std::string displayName, int priority, std::function<int()> get,
                              std::function<void(int)> set, int min, int max, int increment = 1);
  static DebugPanelOption Float(std::string displayName, int priority, std::function<float()> get,
                                std::function<void(float)> set, float min, float max, float increment);
  static DebugPanelOption Toggle(std::string displayName, int priority, std::function<bool()> get,
                                 std::function<void(bool)> set);
  static DebugPanelOption Text(std::string displayName, int priority, std::function<std::string()> get);
  static DebugPanelOption Button(std::string displayName, int priority, std::function<void()> press);

  Kind kind() const { return _kind; }
  const std::string& displayName() const { return _displayName; }
  int priority() const { return _priority; }
  const Range& range() const { return _range; }

  // Numbers. SetValue keeps the value within the range (whole numbers are rounded) and ignores NaN.
  double Value() const;
  void SetValue(double value) const;
  void Step(int increments) const;
  // Digits after the point that the increment needs (0 for whole numbers).
  int Decimals() const;

  bool IsOn() const;
  void SetOn(bool on) const;
  std::string ReadText() const;
  void Press() const;

 private:
  DebugPanelOption(Kind kind, std::string displayName, int priority);
  static Range CheckedRange(double min, double max, double increment);

  Kind _kind;
  std::string _displayName;
  int _priority;
  Range _range{0.0, 0.0, 0.0};
  std::function<double()> _getNumber;
  std::function<void(double)> _setNumber;
  std::function<bool()> _getFlag;
  std::function<void(bool)> _setFlag;
  std::function<std::string()> _getText;
  std::function<void()> _press;
};
