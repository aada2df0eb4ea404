#pragma once
// Hears the menu control (Start) when it is the first handler above the top-most window.
class IMenuHandler {
 public:
  virtual ~IMenuHandler() = default;
  virtual void OnMenu() = 0;
};
