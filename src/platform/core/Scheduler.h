#pragma once
// The per-frame lists of live behaviours: pending Starts, FixedUpdate, Update and LateUpdate.
// Additions during a pass wait for the next pass; removals leave a gap compacted at the next pass,
// so a pass never visits a behaviour that was disabled or destroyed during it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class Behaviour;

class Scheduler {
 public:
  void Enable(Behaviour& behaviour);
  void Disable(Behaviour& behaviour);
  void RunStarts();
  void RunFixedUpdate() { RunPhase(kFixed); }
  void RunUpdate() { RunPhase(kUpdate); }
  void RunLateUpdate() { RunPhase(kLate); }

 private:
  enum ListId { kFixed = 0, kUpdate = 1, kLate = 2, kStart = 3 };
  static constexpr int32_t kPending = -2;  // a slot of kPending - i: waiting at pending[i]

  struct List {
    std::vector<Behaviour*> items;
    std::vector<Behaviour*> pending;
    bool hasGaps = false;
  };

  void Add(ListId id, Behaviour& b);
  void Remove(ListId id, Behaviour& b);
  void Merge(ListId id);
  void RunPhase(ListId id);
  void AddToPhases(Behaviour& b);

  std::array<List, 4> _lists;
  uint64_t _nextSequence = 1;
};
