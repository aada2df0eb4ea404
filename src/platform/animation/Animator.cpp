/*
 * Runs a controller's state graph and writes the resulting poses to named joints below this
 * object. SetTrigger merely records a request, whereas Play changes state at once. LateUpdate then
 * takes at most one triggered transition, advances the time and either poses the joints or, when
 * no frames are drawn, queues the pose. Code that reads joints in that mode must call
 * ApplyPendingPoses first. Poses build on rest placements captured at the first LateUpdate after
 * binding, so nothing else should have moved the joints by then.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderSystem.h"

namespace {

// Holds bare pointers. An animator is listed exactly while its _posePending is true, which
// prevents duplicates and tells the destructor when to remove it.
std::vector<Animator*> g_pendingPoses;

// Without a render system (bare runtimes of tests) a pose is placed at once.
bool JointsAreSeen() {
  const RenderSystem* render = RenderSystem::Current();
  return !render || render->DrawsFrames();
}

}  // namespace

// 32-bit FNV-1a. The arithmetic is unsigned so that overflow wraps, and the cast to int at the end
// may give a negative number, which is still a valid hash.
int Animator::StringToHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

void Animator::Describe(TypeBuilder<Animator>& t) { t.Field("_controller", &Animator::_controller); }

void Animator::Awake() { BindIfChanged(); }

Animator::~Animator() {
  if (_posePending) std::erase(g_pendingPoses, this);
}

void Animator::ApplyPendingPoses() {
  // The list is taken over before the loop; the clear makes it surely empty, which a move alone
  // does not promise.
  const std::vector<Animator*> pending = std::move(g_pendingPoses);
  g_pendingPoses.clear();
  for (Animator* animator : pending) {
    animator->_posePending = false;
    animator->ApplyPose();
  }
}

void Animator::PlacePendingPose() {
  if (!_posePending) return;
  std::erase(g_pendingPoses, this);
  _posePending = false;
  ApplyPose();
}

void Animator::LeavePosePending() {
  if (_posePending) return;
  _posePending = true;
  g_pendingPoses.push_back(this);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  _controller = std::move(controller);
  BindIfChanged();
}

// A controller set by a data file before the object wakes is bound at the first use.
void Animator::BindIfChanged() {
  if (_controller.get() == _boundController) return;
  // This must come before the lines below, because ApplyPose still reads the old graph and joint
  // lists.
  PlacePendingPose();  // the old controller's last pose stays on the joints, as it would have
  _boundController = _controller.get();
  _graph = _controller ? _controller->graph() : nullptr;
  _joints.clear();
  _stateJoints.clear();
  _jointsBound = false;
  // No state: LateUpdate does nothing until a graph supplies its default. Triggers already set are
  // kept across the change.
  _state = -1;
  if (_graph) EnterState(_graph->defaultState, 0.0);
}

// Late, at the first pose: the figure's joints may be built by another component's Awake.
void Animator::BindJoints() {
  _jointsBound = true;
  for (const AnimatorController::State& state : _graph->states) {
    std::vector<int>& indices = _stateJoints.emplace_back();
    // A missing joint is stored as -1 rather than dropped, so that position i here still matches
    // pose i of the clip.
    for (const std::string_view joint : state.clip->joints) indices.push_back(FindOrBindJoint(joint));
  }
}

// The first object of that name in this hierarchy, depth-first; its placement now is its rest pose.
int Animator::FindOrBindJoint(std::string_view name) {
  // States that name the same joint share one entry, and with it one rest placement.
  for (size_t i = 0; i < _joints.size(); ++i) {
    if (_joints[i].transform && _joints[i].transform->name() == name) return static_cast<int>(i);
  }
  Transform* found = nullptr;
  gameObject().Walk([&](GameObject& go) {
    if (!found && go.name() == name) found = &go.transform();
    return found == nullptr;
  });
  if (!found) return -1;
  _joints.push_back({found, found->localPosition(), found->localRotation(), found->localScale()});
  return static_cast<int>(_joints.size() - 1);
}

void Animator::SetTrigger(int hash, const std::string& label) {
  BindIfChanged();
  if (_graph && !_graph->UsesTrigger(hash)) {
    Debug::LogWarning("Animator on '" + name() + "': no transition of " + _controller->path() + " uses trigger " + label);
    return;
  }
  // Setting a trigger twice before it is taken counts once. Without a graph it is kept unchecked,
  // since there are no transitions to test it against.
  if (!IsTriggerSet(hash)) _triggers.push_back(hash);
}

void Animator::ResetTrigger(int hash) { std::erase(_triggers, hash); }

bool Animator::IsTriggerSet(int hash) const { return std::find(_triggers.begin(), _triggers.end(), hash) != _triggers.end(); }

void Animator::Play(int stateHash, const std::string& label, float normalizedTime) {
  BindIfChanged();
  const int index = _graph ? _graph->StateIndex(stateHash) : -1;
  if (index < 0) {
    Debug::LogWarning("Animator on '" + name() + "' has no state " + label +
                      (_controller ? " in " + _controller->path() : std::string(" (it has no usable controller)")));
    return;
  }
  EnterState(index, normalizedTime);
}

int Animator::GetCurrentStateHash() const {
  return _graph && _state >= 0 ? _graph->states[static_cast<size_t>(_state)].hash : 0;
}

void Animator::EnterState(int index, double normalizedTime) {
  _state = index;
  _normalizedTime = std::max(0.0, normalizedTime);
}

void Animator::LateUpdate() {
  if (!_graph || _state < 0) return;
  TakeTriggeredTransition();
  const AnimatorController::State& state = _graph->states[static_cast<size_t>(_state)];
  // Time is counted in clip lengths: 0.1 s at speed 1 in a 0.5 s clip adds 0.2. A negative speed
  // stops at the start.
  _normalizedTime = std::max(0.0, _normalizedTime + Time::deltaTime() * _speed / state.clip->length);
  // The exit state begins at 0; time past the end of the clip is not carried over.
  if (!state.loop && state.exitTarget >= 0 && _normalizedTime >= 1.0) EnterState(state.exitTarget, 0.0);
  if (!_jointsBound) BindJoints();  // now, while the joints still stand at rest
  // Copied because Play may change the state before a queued pose is placed, and the pose must be
  // the one this frame would have shown.
  _posedState = _state;
  _posedTime = _normalizedTime;
  if (JointsAreSeen()) {
    ApplyPose();
  } else {
    LeavePosePending();
  }
}

// Transitions from any state come first; each takes its trigger.
void Animator::TakeTriggeredTransition() {
  const auto take = [this](const std::vector<AnimatorController::Transition>& transitions) {
    for (const AnimatorController::Transition& t : transitions) {
      if (!IsTriggerSet(t.trigger)) continue;
      ResetTrigger(t.trigger);
      EnterState(t.target, 0.0);
      return true;
    }
    return false;
  };
  // The current state's transitions are tried only if none from any state fired. A trigger that
  // matches neither list stays set for a later state.
  if (!take(_graph->fromAnyState)) take(_graph->states[static_cast<size_t>(_state)].transitions);
}

// Joints the clip leaves alone go back to rest, so no pose of an earlier state lingers.
void Animator::ApplyPose() {
  const AnimatorController::State& state = _graph->states[static_cast<size_t>(_posedState)];
  // A loop at 2.3 samples 0.3; a clip that does not loop, at 1.4, holds its end pose at 1.
  const double t = state.loop ? _posedTime - std::floor(_posedTime) : std::min(_posedTime, 1.0);
  _clipPose.assign(state.clip->joints.size(), JointPose{});
  state.clip->sample(static_cast<float>(t), _clipPose);
  _jointPose.assign(_joints.size(), JointPose{});
  const std::vector<int>& indices = _stateJoints[static_cast<size_t>(_posedState)];
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= 0) _jointPose[static_cast<size_t>(indices[i])] = _clipPose[i];
  }
  for (size_t j = 0; j < _joints.size(); ++j) PlaceJoint(_joints[j], _jointPose[j]);
}

// Computed from the rest placement, not the present one, so poses do not add up from frame to
// frame. The pose rotation is multiplied on the right and so turns about the joint's own rested
// axes.
void Animator::PlaceJoint(const Joint& joint, const JointPose& pose) {
  if (!joint.transform) return;
  joint.transform->SetLocalPosition(joint.position + pose.offset);
  joint.transform->SetLocalRotation(joint.rotation * EulerAngles::ToQuaternion(pose.rotation));
  joint.transform->SetLocalScale(joint.scale * pose.scale);
}
