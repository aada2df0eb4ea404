#pragma once
// Fades and gates a UI subtree: alpha multiplies and interactable / blocksRaycasts are ANDed down
// the hierarchy; a group with ignoreParentGroups starts afresh. A disabled group has no effect.
#include "platform/core/Behaviour.h"

template <class T>
class TypeBuilder;

class CanvasGroup final : public Behaviour {
 public:
  struct State {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static void Describe(TypeBuilder<CanvasGroup>& t);

  float alpha() const { return _alpha; }
  // Kept within 0..1.
  void SetAlpha(float alpha);
  bool interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
  bool ignoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

  // The state below this group given the state above it; a disabled group passes it on.
  State Apply(const State& above) const;
  // The state at `object`, from every group on it and above it.
  static State Of(const GameObject& object);

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};
