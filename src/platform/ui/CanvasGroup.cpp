/*
 * Folds the groups on an object and its ancestors into one alpha and two flags, each group taking
 * the state from above through Apply.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/GameObject.h"

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
  t.Field("_alpha", &CanvasGroup::_alpha)
      .Field("_interactable", &CanvasGroup::_interactable)
      .Field("_blocksRaycasts", &CanvasGroup::_blocksRaycasts)
      .Field("_ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

CanvasGroup::State CanvasGroup::Apply(const State& above) const {
  if (!enabled()) return above;
  State state = _ignoreParentGroups ? State{} : above;
  // Clamped here too, because Describe exposes _alpha as a field that can be set without SetAlpha.
  // An alpha of 0.5 under another 0.5 gives 0.25.
  state.alpha *= std::clamp(_alpha, 0.0f, 1.0f);
  state.interactable = state.interactable && _interactable;
  state.blocksRaycasts = state.blocksRaycasts && _blocksRaycasts;
  return state;
}

CanvasGroup::State CanvasGroup::Of(const GameObject& object) {
  std::vector<const GameObject*> chain;
  // Collected upwards but applied from the root down, so a group that ignores its parents discards
  // only what lies above it.
  for (const GameObject* go = &object; go; go = go->parent()) chain.push_back(go);
  State state;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (const CanvasGroup* group : (*it)->GetComponents<CanvasGroup>()) state = group->Apply(state);
  }
  return state;
}
