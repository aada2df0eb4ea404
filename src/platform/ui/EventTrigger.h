#pragma once
// Listeners for the pointer events of its object, as a list of entries (event type, listeners);
// listeners are added in code or wired in data:
//   {"type": "EventTrigger", "_triggers": [{"eventID": "PointerClick",
//       "callback": [{"target": "@..:SettingController", "method": "OnClickOutside"}]}]}
// Entries run in list order; several entries may share a type.
#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/assets/WiredEvent.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"

template <class T>
class TypeBuilder;

enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag };

NOZZLE_ENUM_NAMES(EventTriggerType, {EventTriggerType::PointerEnter, "PointerEnter"},
                  {EventTriggerType::PointerExit, "PointerExit"}, {EventTriggerType::PointerDown, "PointerDown"},
                  {EventTriggerType::PointerUp, "PointerUp"}, {EventTriggerType::PointerClick, "PointerClick"},
                  {EventTriggerType::Drag, "Drag"});

class EventTrigger final : public Behaviour,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IDragHandler {
 public:
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    WiredEvent<PointerEventData> callback;
  };
  static void Describe(TypeBuilder<EventTrigger>& t);

  std::vector<Entry>& triggers() { return _triggers; }
  // Appends an entry for `type` with one listener.
  void Add(EventTriggerType type, std::function<void(PointerEventData)> listener);

  void OnPointerEnter(const PointerEventData& eventData) override { Execute(EventTriggerType::PointerEnter, eventData); }
  void OnPointerExit(const PointerEventData& eventData) override { Execute(EventTriggerType::PointerExit, eventData); }
  void OnPointerDown(const PointerEventData& eventData) override { Execute(EventTriggerType::PointerDown, eventData); }
  void OnPointerUp(const PointerEventData& eventData) override { Execute(EventTriggerType::PointerUp, eventData); }
  void OnPointerClick(const PointerEventData& eventData) override { Execute(EventTriggerType::PointerClick, eventData); }
  void OnDrag(const PointerEventData& eventData) override { Execute(EventTriggerType::Drag, eventData); }

 private:
  void Execute(EventTriggerType type, const PointerEventData& eventData);

  std::vector<Entry> _triggers;
};
