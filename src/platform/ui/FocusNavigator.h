#pragma once
// Menus and windows without a pointer: one selectable has the focus, which the direction controls
// move and the confirm control presses as a click would. Only selectables a tap could reach are
// candidates (active, interactable, and the top-most target at their own centre or near it), so a
// window laid over others keeps the focus to itself. When the focus is lost it goes to the largest
// candidate (the whole-screen touch catcher before play, else the main button), the first in
// drawing order among equals. On a slider, left and right move the value a tenth of its range, and
// confirm flips a two-position switch. Back and menu go to the first ICancelHandler / IMenuHandler
// above the top-most target at the screen's centre. The focus is shown (the selectable's focused
// tint) only while the keyboard or a pad was used last.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Ref.h"
#include "platform/input/Controls.h"

class CanvasLayout;
class Selectable;

class FocusNavigator {
 public:
  void Update(const CanvasLayout& layout, const ControlSample& controls);
  Selectable* focus() const { return _focus.get(); }

 private:
  struct Candidate {
    Selectable* selectable;
    glm::vec2 center;
    float area;
  };
  static std::vector<Candidate> Reachable(const CanvasLayout& layout);
  void Move(const std::vector<Candidate>& candidates, uint8_t direction);
  void Press(const CanvasLayout& layout);
  static void SendCancelOrMenu(const CanvasLayout& layout, bool menu);
  void Show(Selectable* focus, bool visible);

  Ref<Selectable> _focus;
  Ref<Selectable> _shown;
};
