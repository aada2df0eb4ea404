/*
 * Turns the mouse state of each frame into handler calls on the objects of the laid-out canvases.
 * Update finds the object under the pointer, then runs hover, press or drag, release, scroll and
 * focus in that order, checking between steps that it is still enabled. The steps share one
 * PointerEventData, so each handler sees what earlier steps wrote. Press records who receives the
 * drag, up and click, and Release clears that record.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/IScrollHandler.h"
#include "platform/ui/UiSystem.h"

namespace {

// Kept in the order of enabling, with the current system last; when that one goes, the one enabled
// before it takes over.
std::vector<EventSystem*>& EnabledSystems() {
  static std::vector<EventSystem*> systems;
  return systems;
}

// A component that is not a Behaviour has no enabled flag, so its object being active is all that
// counts.
bool Listening(const Component& c) {
  if (const auto* b = dynamic_cast<const Behaviour*>(&c)) return b->isActiveAndEnabled();
  return c.gameObject().activeInHierarchy();
}

template <class Handler>
bool HasHandler(const GameObject& object) {
  return std::any_of(object.components().begin(), object.components().end(), [](const auto& c) {
    return !c->IsDestroyed() && dynamic_cast<Handler*>(c.get()) && Listening(*c);
  });
}

// The first object from `from` upwards with a listening handler of this kind.
template <class Handler>
GameObject* HandlerAbove(GameObject* from) {
  for (GameObject* go = from; go; go = go->parent()) {
    if (HasHandler<Handler>(*go)) return go;
  }
  return nullptr;
}

// Calls every listening handler of one kind on the target itself; finding the right object among
// the parents is the caller's job. A null target is ignored.
template <class Handler, class Call>
void Send(GameObject* target, Call call) {
  if (!target) return;
  // Handlers may add components; collect them first.
  std::vector<Ref<Component>> handlers;
  for (const auto& c : target->components()) {
    if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
  }
  // Checked again just before each call, because an earlier handler may have destroyed or disabled
  // this one.
  for (const Ref<Component>& c : handlers) {
    if (c && Listening(*c)) call(*dynamic_cast<Handler*>(c.get()));
  }
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const GameObject* object) {
  return std::any_of(chain.begin(), chain.end(), [&](const Ref<GameObject>& r) { return r.get() == object; });
}

}  // namespace

EventSystem* EventSystem::current() { return EnabledSystems().empty() ? nullptr : EnabledSystems().back(); }

void EventSystem::OnEnable() {
  // Removing first keeps the list free of duplicates and moves a system enabled again to the end.
  std::erase(EnabledSystems(), this);
  EnabledSystems().push_back(this);
}

void EventSystem::OnDisable() {
  std::erase(EnabledSystems(), this);
  // Switched off on purpose: let what is under the pointer know. Taken down with its object,
  // the scene around it may be going away, so nothing is sent.
  if (!enabled()) Hover(nullptr);
  // Must follow the exit calls, which need the hovered chain and the event data.
  _hovered.clear();
  _data = PointerEventData{};
  _clickTarget = nullptr;
  _dragTarget = nullptr;
  _hasPosition = false;
}

void EventSystem::Update() {
  UiSystem* ui = UiSystem::Current();
  if (current() != this || !ui) return;
  const glm::vec2 position = Input::mousePosition();
  const CanvasLayout& layout = ui->LayOut();
  Graphic* hit = layout.Raycast(position);
  GameObject* target = hit ? &hit->gameObject() : nullptr;
  // The first pass after enabling has no earlier position, so its delta is zero rather than a jump
  // from the origin.
  _data.delta = _hasPosition ? position - _data.position : glm::vec2(0.0f);
  _data.position = position;
  _hasPosition = true;
  // A handler may switch the event system off; it then stops at once.
  Hover(target);
  if (!isActiveAndEnabled()) return;
  if (Input::GetMouseButtonDown(0)) {
    // The frame of the press sends no drag, even if the pointer moved in it.
    Press(target);
  } else if (Input::GetMouseButton(0)) {
    Drag();
  }
  // Tested apart from the press, so a press and release within one frame still give down, up and
  // click.
  if (isActiveAndEnabled() && Input::GetMouseButtonUp(0)) Release(target);
  if (isActiveAndEnabled()) Scroll(target);
  if (isActiveAndEnabled()) _focus.Update(layout, Input::controls());
}

void EventSystem::Hover(GameObject* target) {
  std::vector<Ref<GameObject>> chain;
  for (GameObject* go = target; go; go = go->parent()) chain.emplace_back(go);
  _data.pointerEnter = target;
  // The new chain is stored before any handler runs, and the loops use local copies, so a handler
  // that disables this system can change `_hovered` without disturbing them. Moving from A to its
  // sibling B under P sends exit to A and enter to B; P is in both chains and hears nothing.
  const std::vector<Ref<GameObject>> before = std::move(_hovered);
  _hovered = chain;
  for (const Ref<GameObject>& left : before) {
    if (left && !Contains(chain, left.get())) {
      Send<IPointerExitHandler>(left.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(_data); });
    }
  }
  for (const Ref<GameObject>& entered : chain) {
    if (entered && !Contains(before, entered.get())) {
      Send<IPointerEnterHandler>(entered.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(_data); });
    }
  }
}

void EventSystem::Press(GameObject* target) {
  _data.pressPosition = _data.position;
  _data.dragging = false;
  GameObject* owner = HandlerAbove<IPointerDownHandler>(target);
  _clickTarget = HandlerAbove<IPointerClickHandler>(target);
  _dragTarget = HandlerAbove<IDragHandler>(target);
  // Set before the down is sent so that its handler can read it. With a click handler alone, that
  // object owns the press and no down is sent.
  _data.pointerPress = owner ? owner : _clickTarget.get();
  Send<IPointerDownHandler>(owner, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
}

void EventSystem::NoteDragging() {
  // Measured from the press point, so slow movement adds up: six steps of 2 pixels in a line pass
  // the threshold, while exactly 10 pixels do not. Once set, the flag stays even if the pointer
  // comes back.
  if (glm::distance(_data.position, _data.pressPosition) > kDragThreshold) _data.dragging = true;
}

void EventSystem::Drag() {
  NoteDragging();
  // Drags are sent from the first movement, before the threshold; handlers that care must look at
  // `dragging`.
  if (!_dragTarget || _data.delta == glm::vec2(0.0f)) return;
  Send<IDragHandler>(_dragTarget.get(), [&](IDragHandler& h) { h.OnDrag(_data); });
}

void EventSystem::Scroll(GameObject* target) {
  _data.scrollDelta = Input::mouseScrollDelta();
  if (_data.scrollDelta == glm::vec2(0.0f)) return;
  Send<IScrollHandler>(HandlerAbove<IScrollHandler>(target), [&](IScrollHandler& h) { h.OnScroll(_data); });
}

void EventSystem::Release(GameObject* target) {
  // Movement in the release frame did not go through Drag, so it is counted here before up and
  // click read the flag.
  NoteDragging();
  Send<IPointerUpHandler>(_data.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
  // Read after the up call: if that handler destroyed the object or disabled this system, the
  // reference is now null and no click follows. A drag does not suppress the click; `dragging` is
  // still set for the handler to see.
  GameObject* clicked = _clickTarget.get();
  if (clicked && HandlerAbove<IPointerClickHandler>(target) == clicked) {
    Send<IPointerClickHandler>(clicked, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
  }
  _data.pointerPress = nullptr;
  _data.dragging = false;
  _clickTarget = nullptr;
  _dragTarget = nullptr;
}
