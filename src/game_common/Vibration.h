#pragma once
// The vibration switch and its two feedback kinds.
namespace App::Libs {

class Vibration {
 public:
  enum class Kind { Vacuum = 0, Shot = 1 };

  static bool IsEnabled();
  // Also writes the setting (not saved here).
  static void Enable(bool enable);
  // One haptic pulse when enabled: the selection pulse for Vacuum, the heavy impact for Shot.
  static void Vibrate(Kind kind);

 private:
  static bool& Enabled();
};

}  // namespace App::Libs
