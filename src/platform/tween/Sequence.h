#pragma once
// Tweens, pauses and callbacks on one timeline, played as one:
//   auto s = Sequence::Create(this);
//   s->Append(grow).AppendInterval(1.0f).Append(shrink).AppendCallback([this] { Hide(); });
// Its duration is the end of its last element. What it holds is driven by it alone: the runner no
// longer steps those tweens. When one frame crosses several elements' starts and ends, they start
// and end in time order (ties in the order they were placed) and their callbacks run in that order.
// A sequence takes elements only until it starts or is itself placed in another sequence, and
// only elements that have not begun counting and are not placed elsewhere.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Playable.h"

class Sequence final : public Playable {
 public:
  static std::shared_ptr<Sequence> Create(Component* host);

  // At the current end.
  Sequence& Append(std::shared_ptr<Playable> element);
  // Starting with the element placed last (at 0 when none was).
  Sequence& Join(std::shared_ptr<Playable> element);
  // At a time from the start of the sequence.
  Sequence& Insert(float atSeconds, std::shared_ptr<Playable> element);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);

 private:
  struct Element {
    std::shared_ptr<Playable> playable;  // or else a callback
    std::function<void()> callback;
    int64_t start = 0;
    int64_t end = 0;
    bool called = false;
    bool Done() const { return playable ? !playable->IsActive() : called; }
  };

  explicit Sequence(Component* host) : Playable(host) {}
  bool AcceptsElements() const;
  bool CanPlace(const std::shared_ptr<Playable>& element) const;
  void Place(std::shared_ptr<Playable> element, int64_t start);
  void Render(int64_t from, int64_t to) override;
  void PlayElements(int64_t at, bool atAnEnd);
  void Ended(bool completed) override;

  std::vector<Element> _elements;
  int64_t _lastStart = 0;
};
