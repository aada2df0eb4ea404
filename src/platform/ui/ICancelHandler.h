#pragma once
// Hears the back control (B, Escape) when it is the first handler above the top-most window.
class ICancelHandler {
 public:
  virtual ~ICancelHandler() = default;
  virtual void OnCancel() = 0;
};
