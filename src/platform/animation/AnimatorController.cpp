/*
 * Turns the authored states and transitions of a controller into a graph that is looked up by name
 * hash and linked by state index. The two codecs check the shape of each JSON entry while it is
 * read; Build then resolves clip, state and trigger names and adds each problem with its path in
 * the file. CheckFields and graph() both go through Build, so the load check and the first use
 * apply the same rules, but only graph() keeps the result.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <initializer_list>

#include "platform/animation/Animator.h"
#include "platform/animation/ProceduralClips.h"
#include "platform/assets/LoadErrors.h"
#include "platform/assets/TypeRegistry.h"

namespace {

using nlohmann::json;

// Goes through all the keys before returning false, so one pass reports every misspelt entry.
bool CheckObject(const json& v, const CompileContext& c, std::initializer_list<std::string_view> keys) {
  if (!v.is_object()) {
    c.Error("expected an object but got " + FieldCodecs::Describe(v));
    return false;
  }
  bool ok = true;
  for (const auto& [key, value] : v.items()) {
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
    c.At(key).Error("unknown entry '" + key + "'");
    ok = false;
  }
  return ok;
}

// An absent optional key succeeds and leaves `out` as it was. An empty string is refused even for
// an optional key, so in JSON "any state" and "no trigger" are written by leaving the key out, not
// as "".
bool ReadText(const json& v, const std::string& key, const CompileContext& c, std::string& out, bool required) {
  if (!v.contains(key)) {
    if (required) c.Error("'" + key + "' is missing");
    return !required;
  }
  if (!v[key].is_string() || v[key].get<std::string>().empty()) {
    c.At(key).Error("expected a name but got " + FieldCodecs::Describe(v[key]));
    return false;
  }
  out = v[key].get<std::string>();
  return true;
}

}  // namespace

template <>
struct FieldCodec<AnimatorStateDefinition> {
  static std::optional<Applier<AnimatorStateDefinition>> Compile(const json& v, CompileContext& c) {
    if (!CheckObject(v, c, {"name", "clip", "loop"})) return std::nullopt;
    AnimatorStateDefinition state;
    bool ok = ReadText(v, "name", c, state.name, true);
    // The call stands left of && so that it still runs, and reports, after an earlier entry has
    // failed.
    ok = ReadText(v, "clip", c, state.clip, true) && ok;
    if (v.contains("loop") && !v["loop"].is_boolean()) {
      c.At("loop").Error("expected true or false but got " + FieldCodecs::Describe(v["loop"]));
      ok = false;
    }
    if (!ok) return std::nullopt;
    // value() throws on a mismatched type, so the boolean check above has to come first. A missing
    // entry gives true.
    state.loop = v.value("loop", true);
    return FieldCodecs::Assign(std::move(state));
  }
  static void Copy(const AnimatorStateDefinition& f, AnimatorStateDefinition& t, const CloneMap&) { t = f; }
};

template <>
struct FieldCodec<AnimatorTransitionDefinition> {
  static std::optional<Applier<AnimatorTransitionDefinition>> Compile(const json& v, CompileContext& c) {
    if (!CheckObject(v, c, {"from", "to", "trigger"})) return std::nullopt;
    AnimatorTransitionDefinition transition;
    bool ok = ReadText(v, "from", c, transition.from, false);
    ok = ReadText(v, "to", c, transition.to, true) && ok;
    ok = ReadText(v, "trigger", c, transition.trigger, false) && ok;
    if (!ok) return std::nullopt;
    return FieldCodecs::Assign(std::move(transition));
  }
  static void Copy(const AnimatorTransitionDefinition& f, AnimatorTransitionDefinition& t, const CloneMap&) { t = f; }
};

void AnimatorController::Describe(TypeBuilder<AnimatorController>& t) {
  t.Field("_defaultState", &AnimatorController::_defaultState)
      .Field("_states", &AnimatorController::_states)
      .Field("_transitions", &AnimatorController::_transitions);
}

int AnimatorController::Graph::StateIndex(int hash) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].hash == hash) return static_cast<int>(i);
  }
  return -1;
}

// Looks only at transitions taken on a trigger; an exitTarget has none and doesn't count.
bool AnimatorController::Graph::UsesTrigger(int hash) const {
  const auto fires = [hash](const Transition& t) { return t.trigger == hash; };
  if (std::any_of(fromAnyState.begin(), fromAnyState.end(), fires)) return true;
  return std::any_of(states.begin(), states.end(), [&](const State& s) {
    return std::any_of(s.transitions.begin(), s.transitions.end(), fires);
  });
}

const AnimatorController::Graph* AnimatorController::graph() const {
  if (!_built) {
    // Set before building, so a broken graph isn't built and reported again on each later call.
    _built = true;
    LoadErrors errors;
    Graph built = Build(path() + ".json", errors);
    if (errors.empty()) {
      _graph = std::move(built);
    } else {
      errors.Report();
    }
  }
  return _graph ? &*_graph : nullptr;
}

void AnimatorController::CheckFields(const std::string& file, LoadErrors& errors) const { Build(file, errors); }

// Carries on after a problem to collect them all, so the graph returned is usable only if no error
// was added; a state may hold a null clip.
AnimatorController::Graph AnimatorController::Build(const std::string& file, LoadErrors& errors) const {
  Graph graph;
  if (_states.empty()) errors.Add(file, "/_states", "an animator controller needs at least one state");
  for (size_t i = 0; i < _states.size(); ++i) {
    const AnimatorStateDefinition& def = _states[i];
    const std::string at = "/_states/" + std::to_string(i);
    const int hash = Animator::StringToHash(def.name);
    if (graph.StateIndex(hash) >= 0) errors.Add(file, at + "/name", "state '" + def.name + "' is named twice");
    const AnimationClip* clip = ProceduralClips::Find(def.clip);
    if (!clip) errors.Add(file, at + "/clip", "there is no clip '" + def.clip + "'");
    // Pushed even after an error, which keeps indices equal to those in _states and spares
    // transitions to this state a second, misleading error. The duplicate check must run before
    // this, or the state would find itself.
    graph.states.push_back({hash, clip, def.loop, {}, -1});
  }
  // Left empty, the default stays 0, the first authored state.
  if (!_defaultState.empty()) {
    graph.defaultState = graph.StateIndex(Animator::StringToHash(_defaultState));
    if (graph.defaultState < 0) errors.Add(file, "/_defaultState", "there is no state '" + _defaultState + "'");
  }
  // Needs all states in place, since a transition may name one listed later.
  BuildTransitions(file, graph, errors);
  return graph;
}

void AnimatorController::BuildTransitions(const std::string& file, Graph& graph, LoadErrors& errors) const {
  for (size_t i = 0; i < _transitions.size(); ++i) {
    const AnimatorTransitionDefinition& def = _transitions[i];
    const std::string at = "/_transitions/" + std::to_string(i);
    const int target = graph.StateIndex(Animator::StringToHash(def.to));
    const int from = def.from.empty() ? -1 : graph.StateIndex(Animator::StringToHash(def.from));
    if (target < 0) errors.Add(file, at + "/to", "there is no state '" + def.to + "'");
    if (!def.from.empty() && from < 0) errors.Add(file, at + "/from", "there is no state '" + def.from + "'");
    // Here -1 in `from` can mean "any state" or "unknown name". Unknown ones stop here; otherwise
    // they would be filed below as transitions from any state.
    if (target < 0 || (!def.from.empty() && from < 0)) continue;
    if (!def.trigger.empty()) {
      // With states Idle (0) and Run (1), from "Run" to "Idle" gives from = 1 and target = 0,
      // appended to states[1].transitions.
      const Transition t{Animator::StringToHash(def.trigger), target};
      (from < 0 ? graph.fromAnyState : graph.states[static_cast<size_t>(from)].transitions).push_back(t);
      continue;
    }
    // Without a trigger the transition waits for the end of the clip, which only a state that
    // does not loop reaches.
    if (from < 0) {
      errors.Add(file, at, "a transition from any state needs a trigger");
    } else if (graph.states[static_cast<size_t>(from)].loop) {
      errors.Add(file, at, "state '" + def.from + "' loops, so it never ends: this transition needs a trigger");
    } else if (graph.states[static_cast<size_t>(from)].exitTarget >= 0) {
      errors.Add(file, at, "state '" + def.from + "' already has a transition at its end");
    } else {
      // A state has one exit slot, -1 until filled. With a non-looping Appear at 1 and Walk at 2,
      // states[1].exitTarget becomes 2.
      graph.states[static_cast<size_t>(from)].exitTarget = target;
    }
  }
}
