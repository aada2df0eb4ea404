/*
 * Keeps a list of listeners by event type, fills it from data or code, and runs the matching ones
 * when a pointer event arrives. The codec checks an entry once and yields a function that fills in
 * entries; the handler overrides in the class all lead to Execute.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/assets/TypeRegistry.h"

// Entries in data: {"eventID": "<EventTriggerType>", "callback": [<wired listeners>]}.
template <>
struct FieldCodec<EventTrigger::Entry> {
  using Entry = EventTrigger::Entry;
  static std::optional<Applier<Entry>> Compile(const nlohmann::json& v, CompileContext& c) {
    if (!v.is_object() || !v.contains("eventID")) {
      c.Error("expected {\"eventID\": \"PointerClick\", \"callback\": [...]} but got " + FieldCodecs::Describe(v));
      return std::nullopt;
    }
    // Errors are gathered rather than returned at the first one, so a single pass reports unknown
    // fields along with a bad eventID or callback.
    bool known = true;
    for (const auto& [key, value] : v.items()) {
      if (key == "eventID" || key == "callback") continue;
      c.At(key).Error("an event trigger entry has no field '" + key + "'");
      known = false;
    }
    CompileContext idAt = c.At("eventID");
    auto id = FieldCodec<EventTriggerType>::Compile(v["eventID"], idAt);
    CompileContext callbackAt = c.At("callback");
    // A missing callback is compiled as an empty array, so an entry may name just its event.
    auto callback = FieldCodec<WiredEvent<PointerEventData>>::Compile(
        v.contains("callback") ? v["callback"] : nlohmann::json::array(), callbackAt);
    if (!known || !id || !callback) return std::nullopt;
    // The compiled parts move into the function, which then no longer needs the JSON.
    return Applier<Entry>([id = std::move(*id), callback = std::move(*callback)](Entry& e, const ApplyContext& a) {
      id(e.eventID, a);
      callback(e.callback, a);
    });
  }
  static void Copy(const Entry& from, Entry& to, const CloneMap& map) {
    to.eventID = from.eventID;
    FieldCodec<WiredEvent<PointerEventData>>::Copy(from.callback, to.callback, map);
  }
};

void EventTrigger::Describe(TypeBuilder<EventTrigger>& t) { t.Field("_triggers", &EventTrigger::_triggers); }

void EventTrigger::Add(EventTriggerType type, std::function<void(PointerEventData)> listener) {
  Entry entry;
  entry.eventID = type;
  entry.callback.AddListener(std::move(listener));
  _triggers.push_back(std::move(entry));
}

void EventTrigger::Execute(EventTriggerType type, const PointerEventData& eventData) {
  // By index on a copy: a listener may add entries, which can move the list.
  for (size_t i = 0; i < _triggers.size(); ++i) {
    if (_triggers[i].eventID != type) continue;
    WiredEvent<PointerEventData> callback = _triggers[i].callback;
    callback.Invoke(eventData);
  }
}
