#pragma once
// A server plugged into the frame loop (physics, navigation, input, tweens, rendering). Each hook
// runs at its place in the frame; all default to nothing.
class Behaviour;
class Scene;

class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;
  virtual void BeforeFrame() {}           // input sampled, finished loads handed over
  virtual void FixedStep(float /*dt*/) {} // after every FixedUpdate of one physics step
  virtual void AfterUpdate() {}
  virtual void AfterRoutines() {}         // tweens advance here
  virtual void AfterLateUpdate() {}
  virtual void Render() {}
  virtual void SceneUnloading(Scene& /*scene*/) {}
  // A behaviour came alive (OnEnable just ran) or stopped (OnDisable about to run).
  virtual void BehaviourLiveChanged(Behaviour& /*behaviour*/, bool /*live*/) {}
};
