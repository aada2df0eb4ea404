#pragma once
// An authored state graph for animators, the data asset "Animations/<name>":
//   {"type": "AnimatorController", "_defaultState": "Idle",
//    "_states": [{"name": "Idle", "clip": "Human/Idle", "loop": true}, ...],
//    "_transitions": [{"to": "Run", "trigger": "Run"},                    // from any state
//                     {"from": "Run", "to": "Idle", "trigger": "Idle"},
//                     {"from": "Appear", "to": "Walk"}]}                   // when the clip has ended
// The graph is checked when an animator first uses it; a broken one is reported once, naming the
// file and the entry, and animates nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"

template <class T>
class TypeBuilder;
class LoadErrors;
struct AnimationClip;

struct AnimatorStateDefinition {
  std::string name;
  std::string clip;
  bool loop = true;
};

struct AnimatorTransitionDefinition {
  std::string from;     // empty: from any state
  std::string to;
  std::string trigger;  // empty: taken when the from state's non-looping clip has played to its end
};

class AnimatorController final : public ScriptableObject {
 public:
  struct Transition {
    int trigger;  // name hash
    int target;   // state index
  };
  struct State {
    int hash;
    const AnimationClip* clip;
    bool loop;
    std::vector<Transition> transitions;  // taken on a trigger, in authored order
    int exitTarget;                       // state index after a non-looping clip, or -1
  };
  struct Graph {
    std::vector<State> states;
    std::vector<Transition> fromAnyState;  // checked before the current state's own
    int defaultState = 0;
    int StateIndex(int hash) const;
    bool UsesTrigger(int hash) const;
  };

  // Null when the graph is broken (the problems are logged at the first call).
  const Graph* graph() const;

  static void Describe(TypeBuilder<AnimatorController>& t);
  // The graph's problems (a missing clip or state, a transition that can never fire) refuse the
  // file where it loads, so --check-assets lists them too.
  void CheckFields(const std::string& file, LoadErrors& errors) const override;

 private:
  Graph Build(const std::string& file, LoadErrors& errors) const;
  void BuildTransitions(const std::string& file, Graph& graph, LoadErrors& errors) const;

  std::string _defaultState;
  std::vector<AnimatorStateDefinition> _states;
  std::vector<AnimatorTransitionDefinition> _transitions;
  mutable std::optional<Graph> _graph;
  mutable bool _built = false;
};
