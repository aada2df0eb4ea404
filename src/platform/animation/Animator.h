#pragma once
// Plays an authored state graph (AnimatorController) on the joints of its object's hierarchy.
// States and triggers are named by hash (StringToHash). A set trigger stays pending until a
// transition takes it or ResetTrigger clears it. The animator advances in game time once per
// frame, after routines and tweens and before the other LateUpdates, so the camera sees the pose;
// while disabled it keeps its state and pose. When nothing draws frames (headless) the joints are
// only placed when something asks for them through ApplyPendingPoses: a pose depends on the state
// and its time alone, so a late one is the same pose.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Transform;

class Animator final : public Behaviour {
 public:
  static constexpr int kExecutionOrder = -1000;

  // FNV-1a over the name's bytes, as a signed 32-bit number; stable across runs.
  static int StringToHash(std::string_view name);

  void SetTrigger(int hash) { SetTrigger(hash, std::to_string(hash)); }
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), std::string(name)); }
  void ResetTrigger(int hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  bool IsTriggerSet(int hash) const;

  // Switches to the state at once, without a transition, from the given normalized time.
  void Play(int stateHash, float normalizedTime = 0.0f) { Play(stateHash, std::to_string(stateHash), normalizedTime); }
  void Play(std::string_view stateName, float normalizedTime = 0.0f) {
    Play(StringToHash(stateName), std::string(stateName), normalizedTime);
  }

  float speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }

  bool IsInState(int stateHash) const { return GetCurrentStateHash() == stateHash && _state >= 0; }
  bool IsInState(std::string_view stateName) const { return IsInState(StringToHash(stateName)); }
  // 0 without a usable controller.
  int GetCurrentStateHash() const;
  // 0 at the start of the state, 1 at the end of its clip; keeps growing while it repeats or holds.
  float GetNormalizedTime() const { return static_cast<float>(_normalizedTime); }

  const std::shared_ptr<AnimatorController>& controller() const { return _controller; }
  // Enters the new controller's default state; the joints are bound anew at the next pose.
  void SetController(std::shared_ptr<AnimatorController> controller);

  // Places the joints of every animator whose pose was left for later, as of its last advance.
  static void ApplyPendingPoses();

  ~Animator() override;
  void Awake() override;
  void LateUpdate() override;

  static void Describe(TypeBuilder<Animator>& t);

 private:
  struct Joint {
    Ref<Transform> transform;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };

  // `label` names the trigger or state in warnings.
  void SetTrigger(int hash, const std::string& label);
  void Play(int stateHash, const std::string& label, float normalizedTime);
  void BindIfChanged();
  void BindJoints();
  int FindOrBindJoint(std::string_view name);
  void TakeTriggeredTransition();
  void EnterState(int index, double normalizedTime);
  void ApplyPose();
  void LeavePosePending();
  void PlacePendingPose();
  static void PlaceJoint(const Joint& joint, const JointPose& pose);

  std::shared_ptr<AnimatorController> _controller;
  const AnimatorController* _boundController = nullptr;
  const AnimatorController::Graph* _graph = nullptr;
  std::vector<Joint> _joints;
  std::vector<std::vector<int>> _stateJoints;  // per state: the clip's joints as indices into _joints (-1: absent)
  std::vector<JointPose> _clipPose;           // scratch: one pose per joint of the clip
  std::vector<JointPose> _jointPose;          // scratch: one pose per bound joint
  std::vector<int> _triggers;                 // pending, in the order set
  bool _jointsBound = false;
  bool _posePending = false;
  int _state = -1;
  double _normalizedTime = 0.0;
  int _posedState = -1;  // the state and time the joints show, or are to show once asked
  double _posedTime = 0.0;
  float _speed = 1.0f;
};
