/*
 * Lays playables and callbacks out as intervals in microseconds and plays them back by time. The
 * adders refuse with a logged error and change nothing when CanPlace or AcceptsElements says no;
 * otherwise an interval is recorded and the duration grows if needed. Render then cuts a step at
 * the element ends inside it and hands each cut to PlayElements, which moves elements with GoTo on
 * their own time.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/core/Debug.h"

std::shared_ptr<Sequence> Sequence::Create(Component* host) {
  std::shared_ptr<Sequence> sequence(new Sequence(host));
  Launch(sequence);
  return sequence;
}

Sequence& Sequence::Append(std::shared_ptr<Playable> element) {
  if (CanPlace(element)) Place(std::move(element), DurationMicros());
  return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Playable> element) {
  if (CanPlace(element)) Place(std::move(element), _lastStart);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, std::shared_ptr<Playable> element) {
  if (CanPlace(element)) Place(std::move(element), ToMicros(atSeconds, "insert time"));
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (AcceptsElements()) SetDurationMicros(DurationMicros() + ToMicros(seconds, "interval"));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (!AcceptsElements()) return *this;
  // A callback has no length and leaves _lastStart alone, so a Join after it still lines up with
  // the playable placed last.
  const int64_t at = DurationMicros();
  _elements.push_back({nullptr, std::move(callback), at, at});
  return *this;
}

bool Sequence::AcceptsElements() const {
  if (!IsActive() || HasBegunCounting() || IsPlaced()) {
    Debug::LogError("A sequence takes elements only before it starts and before it joins another sequence");
    return false;
  }
  return true;
}

bool Sequence::CanPlace(const std::shared_ptr<Playable>& element) const {
  if (!AcceptsElements()) return false;
  if (!element || element.get() == this) {
    Debug::LogError("A sequence element must be another tween or sequence");
    return false;
  }
  if (!element->IsActive() || element->HasBegunCounting() || element->IsPlaced()) {
    Debug::LogError("A tween joins a sequence only before it starts, and only one sequence");
    return false;
  }
  return true;
}

void Sequence::Place(std::shared_ptr<Playable> element, int64_t start) {
  element->_placed = true;
  const int64_t end = start + element->Length();
  // An early insert must not shorten the sequence: with 2 s so far, 1 s placed at 0.5 s ends at
  // 1.5 s and the duration stays 2 s.
  SetDurationMicros(std::max(DurationMicros(), end));
  _lastStart = start;
  _elements.push_back({std::move(element), nullptr, start, end});
}

void Sequence::Render(int64_t from, int64_t to) {
  // Each end inside this step is visited at its own time, so that ends, starts and the start
  // values read by later elements follow the timeline rather than the order of placing.
  std::vector<int64_t> ends;
  for (const Element& e : _elements) {
    if (e.end > from && e.end < to) ends.push_back(e.end);
  }
  std::sort(ends.begin(), ends.end());
  // unique only drops neighbours, hence the sort before it.
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  // With A at 0 to 40 and B at 40 to 90, a step from 0 to 100 plays 40, 90 and then 100, so A ends
  // before B begins.
  for (const int64_t end : ends) {
    PlayElements(end, true);
    if (!IsActive()) return;
  }
  PlayElements(to, false);
}

void Sequence::PlayElements(int64_t at, bool atAnEnd) {
  for (Element& e : _elements) {
    if (!IsActive()) return;
    // A callback's end equals its start, so past this test the next one cannot reach through its
    // null playable.
    if (e.start > at || e.Done()) continue;
    // At an end, only what ends there and what is still to begin move.
    if (atAnEnd && e.end > at && e.playable->HasBegunCounting()) continue;
    if (e.playable) {
      e.playable->GoTo(at - e.start);
    } else {
      // Marked and moved out before the call, so that Ended clearing e.callback meanwhile does not
      // destroy the function while it runs.
      e.called = true;
      const std::function<void()> callback = std::move(e.callback);
      e.callback = nullptr;
      if (callback) callback();
    }
  }
}

void Sequence::Ended(bool completed) {
  if (completed) return;  // every element has already ended
  for (Element& e : _elements) {
    if (e.playable) e.playable->Kill();
    e.callback = nullptr;
  }
}
