/*
 * Keeps each behaviour in the lists of the phases it takes part in, or in the start list until its
 * Start has run. Additions wait in pending until Merge folds them in at the next pass and restores
 * the order. A behaviour's _slots mirror its place in each list, which lets Remove clear the entry
 * without searching.
 */
#include "platform/core/Scheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Phases.h"

namespace {
bool RunsBefore(const Behaviour* a, const Behaviour* b) {
  return a->ExecutionOrder() != b->ExecutionOrder() ? a->ExecutionOrder() < b->ExecutionOrder()
                                                    : a->EnableSequence() < b->EnableSequence();
}
}  // namespace

void Scheduler::Enable(Behaviour& b) {
  // A fresh number at each enabling; RunsBefore uses it to break ties in execution order.
  b._sequence = _nextSequence++;
  if (!b._started) {
    Add(kStart, b);
  } else {
    AddToPhases(b);
  }
}

void Scheduler::Disable(Behaviour& b) {
  for (int id = 0; id < 4; ++id) Remove(static_cast<ListId>(id), b);
}

void Scheduler::AddToPhases(Behaviour& b) {
  if (b._phases & Phases::kFixedUpdate) Add(kFixed, b);
  if (b._phases & Phases::kUpdate) Add(kUpdate, b);
  if (b._phases & Phases::kLateUpdate) Add(kLate, b);
}

void Scheduler::Add(ListId id, Behaviour& b) {
  if (b._slots[id] != -1) return;
  // The first pending entry gets slot -2, the second -3; -1 means not listed and 0 or more is an
  // index into items.
  b._slots[id] = kPending - static_cast<int32_t>(_lists[id].pending.size());
  _lists[id].pending.push_back(&b);
}

// A pending entry is cleared where it stands (its slot says where), so objects switched off by the
// thousand within a frame cost one step each.
void Scheduler::Remove(ListId id, Behaviour& b) {
  List& list = _lists[id];
  const int32_t slot = b._slots[id];
  if (slot <= kPending) {
    list.pending[static_cast<size_t>(kPending - slot)] = nullptr;
  } else if (slot >= 0) {
    // Cleared, not erased: RunPhase may be walking items, and the other slots must stay true.
    list.items[static_cast<size_t>(slot)] = nullptr;
    list.hasGaps = true;
  }
  b._slots[id] = -1;
}

void Scheduler::Merge(ListId id) {
  List& list = _lists[id];
  std::erase(list.pending, nullptr);
  if (list.hasGaps) {
    std::erase(list.items, nullptr);
    list.hasGaps = false;
  }
  // Equal orders at the seam need no sort: items ending in 10 take pending 10, 20 as they are,
  // while a pending 5 forces one.
  const bool sorted = list.pending.empty() || list.items.empty() ||
                      list.items.back()->_executionOrder <= list.pending.front()->_executionOrder;
  list.items.insert(list.items.end(), list.pending.begin(), list.pending.end());
  bool needsSort = !sorted;
  for (size_t i = 1; !needsSort && i < list.pending.size(); ++i) {
    needsSort = list.pending[i - 1]->_executionOrder > list.pending[i]->_executionOrder;
  }
  list.pending.clear();
  if (needsSort) {
    std::stable_sort(list.items.begin(), list.items.end(), RunsBefore);
  }
  for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->_slots[id] = static_cast<int32_t>(i);
}

void Scheduler::RunStarts() {
  List& list = _lists[kStart];
  if (list.pending.empty()) return;
  Merge(kStart);
  std::vector<Behaviour*> due;
  // Taken out whole with the slots reset, so a Start that disables a behaviour still to come
  // leaves this local list untouched; the _live test then skips it.
  due.swap(list.items);
  for (Behaviour* b : due) {
    if (b) b->_slots[kStart] = -1;
  }
  for (Behaviour* b : due) {
    if (!b || b->_started || !b->_live) continue;
    // Set before the call, so being disabled and enabled again inside Start leads to the phase
    // lists and not to a second Start.
    b->_started = true;
    b->Start();
    if (b->_live) AddToPhases(*b);
  }
}

void Scheduler::RunPhase(ListId id) {
  Merge(id);
  List& list = _lists[id];
  const size_t count = list.items.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = list.items[i];
    if (!b) continue;
    switch (id) {
      case kFixed: b->FixedUpdate(); break;
      case kUpdate: b->Update(); break;
      case kLate: b->LateUpdate(); break;
      case kStart: break;
    }
  }
}
