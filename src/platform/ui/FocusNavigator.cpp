/*
 * Lets keys and pads work the UI by keeping one selectable in focus. Each pass collects the
 * selectables a tap could reach, repairs the focus if it is no longer among them, then applies
 * direction, confirm, back and menu presses in that order. Reachability comes from the layout's
 * own Raycast, so a control hidden behind a window cannot take the focus. The focus and the
 * selectable showing it are stored apart, so the mark can vanish for pointer use while the focus
 * is kept.
 */
#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/ICancelHandler.h"
#include "platform/ui/IMenuHandler.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace {

using B = ControlSample::Button;

// The root counts as within itself.
bool Within(const GameObject* object, const GameObject* root) {
  for (; object; object = object->parent()) {
    if (object == root) return true;
  }
  return false;
}

// A tap at its centre, or halfway to a corner, would land on it.
bool TapReaches(const CanvasLayout& layout, const CanvasLayout::Entry& entry, const GameObject& target) {
  // For a 100x40 rectangle at the origin the points are (50, 20), (25, 10), (75, 30), (75, 10) and
  // (25, 30). One hit is enough, so a partly covered control stays reachable.
  const Rect& r = entry.placement.rect;
  const glm::vec2 c = r.min() + r.size() * 0.5f;
  const glm::vec2 q = r.size() * 0.25f;
  for (const glm::vec2 local : {c, c - q, c + q, c + glm::vec2(q.x, -q.y), c + glm::vec2(-q.x, q.y)}) {
    const Graphic* hit = layout.Raycast(entry.placement.ToScreen(local));
    // A hit on a child, such as a label over its button, counts as the control.
    if (hit && Within(&hit->gameObject(), &target)) return true;
  }
  return false;
}

// Up is positive y, as in the layout's coordinates. Any value other than the three named gives
// right.
glm::vec2 DirectionVector(uint8_t direction) {
  switch (direction) {
    case B::Up: return {0.0f, 1.0f};
    case B::Down: return {0.0f, -1.0f};
    case B::Left: return {-1.0f, 0.0f};
    default: return {1.0f, 0.0f};
  }
}

// Returns the nearest handler itself, and just the first on its object. The handler must also be
// an enabled Behaviour.
template <class Handler>
Handler* HandlerAbove(GameObject* object) {
  for (; object; object = object->parent()) {
    for (const auto& c : object->components()) {
      auto* behaviour = dynamic_cast<Behaviour*>(c.get());
      auto* handler = dynamic_cast<Handler*>(c.get());
      if (handler && !c->IsDestroyed() && behaviour && behaviour->isActiveAndEnabled()) return handler;
    }
  }
  return nullptr;
}

}  // namespace

std::vector<FocusNavigator::Candidate> FocusNavigator::Reachable(const CanvasLayout& layout) {
  std::vector<Candidate> found;
  for (const CanvasLayout::Entry& entry : layout.entries()) {
    Graphic* graphic = entry.graphic.get();
    Selectable* s = graphic ? graphic->GetComponent<Selectable>() : nullptr;
    // The object's own switch and the groups above it must both allow interaction.
    if (!s || !s->isActiveAndEnabled() || !s->IsInteractable() || !entry.group.interactable) continue;
    // An object with several graphics is listed once, with the centre and area of the first
    // graphic that passes the tap test.
    if (std::any_of(found.begin(), found.end(), [s](const Candidate& c) { return c.selectable == s; })) continue;
    // Left until last because it can cost five raycasts over the whole layout.
    if (!TapReaches(layout, entry, s->gameObject())) continue;
    const Rect& r = entry.placement.rect;
    const glm::vec2 center = entry.placement.ToScreen(r.min() + r.size() * 0.5f);
    const glm::vec2 corner = entry.placement.ToScreen(r.min());
    // Centre to corner is half the size: (100, 25) gives an extent of (200, 50) and an area of
    // 10000.
    const glm::vec2 extent = glm::abs(center - corner) * 2.0f;
    found.push_back({s, center, extent.x * extent.y});
  }
  return found;
}

void FocusNavigator::Update(const CanvasLayout& layout, const ControlSample& controls) {
  // A pointer player has no use for the focus until a control is pressed.
  if (controls.pressed == 0 && controls.device == InputDevice::Pointer && !_shown) return;
  const std::vector<Candidate> candidates = Reachable(layout);
  const auto isCandidate = [&](const Selectable* s) {
    return std::any_of(candidates.begin(), candidates.end(), [s](const Candidate& c) { return c.selectable == s; });
  };
  // A focus that is still reachable is kept. Otherwise the largest control takes it, the first in
  // drawing order on a tie, or null when there are no candidates.
  if (!_focus || !isCandidate(_focus.get())) {
    const auto largest = std::max_element(candidates.begin(), candidates.end(),
                                          [](const Candidate& a, const Candidate& b) { return a.area < b.area; });
    _focus = largest == candidates.end() ? nullptr : largest->selectable;
  }
  for (const uint8_t direction : {B::Up, B::Down, B::Left, B::Right}) {
    if (controls.Pressed(static_cast<B>(direction))) Move(candidates, direction);
  }
  // Comes after the moves, so a direction and confirm pressed in the same frame act on the newly
  // focused control.
  if (controls.Pressed(B::Confirm)) Press(layout);
  if (controls.Pressed(B::Back)) SendCancelOrMenu(layout, false);
  if (controls.Pressed(B::Menu)) SendCancelOrMenu(layout, true);
  Show(_focus.get(), controls.device != InputDevice::Pointer);
}

void FocusNavigator::Move(const std::vector<Candidate>& candidates, uint8_t direction) {
  Selectable* focus = _focus.get();
  if (!focus) return;
  if (auto* slider = dynamic_cast<Slider*>(focus); slider && (direction == B::Left || direction == B::Right)) {
    // One press moves a tenth of the range: 5 for a slider from 0 to 50. Up and down fall through
    // and move the focus away.
    const float step = (slider->maxValue() - slider->minValue()) * 0.1f;
    slider->SetValue(slider->value() + (direction == B::Right ? step : -step));
    return;
  }
  const auto from = std::find_if(candidates.begin(), candidates.end(), [focus](const Candidate& c) { return c.selectable == focus; });
  if (from == candidates.end()) return;
  const glm::vec2 toward = DirectionVector(direction);
  const Candidate* best = nullptr;
  float bestScore = 0.0f;
  for (const Candidate& c : candidates) {
    const glm::vec2 d = c.center - from->center;
    const float along = glm::dot(d, toward);
    // `toward` has length 1, so this cross product is the distance from the line through the
    // focus.
    const float across = std::abs(d.x * toward.y - d.y * toward.x);
    // Drops the focused control itself, at distance 0, and whatever lies level with it or behind.
    if (along <= 1.0f) continue;
    // Going right, a control at (100, 0) scores 100 and one at (50, 40) scores 50 + 80 = 130, so
    // the first wins although it is farther away.
    const float score = along + 2.0f * across;  // the nearest in line, rather than the nearest
    if (!best || score < bestScore) {
      best = &c;
      bestScore = score;
    }
  }
  // With nothing in that direction the focus stays where it is; it does not wrap round.
  if (best) _focus = best->selectable;
}

// Calls the control directly instead of going through the event system, so no down or up is sent.
// Other kinds of selectable ignore confirm.
void FocusNavigator::Press(const CanvasLayout&) {
  Selectable* focus = _focus.get();
  if (!focus) return;
  const PointerEventData click{};
  if (auto* button = dynamic_cast<Button*>(focus)) {
    button->OnPointerClick(click);
  } else if (auto* toggle = dynamic_cast<Toggle*>(focus)) {
    toggle->OnPointerClick(click);
  } else if (auto* slider = dynamic_cast<Slider*>(focus)) {
    // A switch flips; a slider with a range of values goes to its far end and back.
    slider->SetValue(slider->value() >= slider->maxValue() ? slider->minValue() : slider->maxValue());
  }
}

void FocusNavigator::SendCancelOrMenu(const CanvasLayout& layout, bool menu) {
  // Back and menu have no pointer position, so whatever covers the middle of the screen, such as
  // an open window, is asked first.
  const glm::vec2 center(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f);
  Graphic* hit = layout.Raycast(center);
  GameObject* top = hit ? &hit->gameObject() : nullptr;
  if (!top) {
    // Nothing covers the centre: the top-most screen-space canvas decides.
    for (auto it = layout.entries().rbegin(); it != layout.entries().rend() && !top; ++it) {
      if (it->graphic) top = &it->graphic->gameObject();
    }
  }
  if (menu) {
    // With no graphic at all `top` is null, the search finds no handler and the press is dropped.
    if (IMenuHandler* handler = HandlerAbove<IMenuHandler>(top)) handler->OnMenu();
  } else if (ICancelHandler* handler = HandlerAbove<ICancelHandler>(top)) {
    handler->OnCancel();
  }
}

void FocusNavigator::Show(Selectable* focus, bool visible) {
  Selectable* shown = visible ? focus : nullptr;
  // SetFocused is called just on a change, and the old mark goes off before the new one comes on,
  // so this navigator marks one control at a time. A destroyed one reads as null and is skipped.
  if (_shown.get() == shown) return;
  if (Selectable* before = _shown.get()) before->SetFocused(false);
  _shown = shown;
  if (shown) shown->SetFocused(true);
}
