#pragma once
// The runtime behind the static facades (Time, SceneManager, Application): it owns the scenes,
// the clock, the behaviour lists, the routines and the plugged-in systems, and runs one frame:
//   systems' BeforeFrame -> pending Starts -> physics steps (FixedUpdate, systems' FixedStep)
//   -> Update -> routines -> tweens -> LateUpdate -> destroy queue -> scene load -> render.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/RuntimeSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"

class Behaviour;
class Component;
class GameObject;

class Runtime {
 public:
  // Returns a filler for the new scene, or an empty function (after logging why) when the scene
  // cannot be loaded; the current scene is then kept.
  using SceneLoader = std::function<std::function<void(Scene&)>(const std::string& name)>;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool Exists();

  void RunFrame(double unscaledDeltaSeconds);
  void RunFrameMicros(int64_t unscaledDeltaMicros);
  // Sees each frame's length before the frame runs and may replace it (recording, replay).
  void SetFrameTimeFilter(std::function<int64_t(int64_t)> filter) { _frameTimeFilter = std::move(filter); }

  Clock& clock() { return _clock; }
  Scheduler& scheduler() { return _scheduler; }
  RoutineScheduler& routines() { return _routines; }

  void AddSystem(RuntimeSystem& system);
  void RemoveSystem(RuntimeSystem& system);

  Scene& activeScene() { return *_activeScene; }
  Scene& persistentScene() { return _persistent; }
  void SetSceneLoader(SceneLoader loader) { _sceneLoader = std::move(loader); }
  void RequestSceneLoad(std::string name) { _pendingScene = std::move(name); }
  // Loads at once instead of at the end of the frame; for start-up and tests.
  bool LoadSceneNow(const std::string& name);
  Event<Scene&>& sceneLoaded() { return _sceneLoaded; }

  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);

  int targetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
  bool quitRequested() const { return _quitRequested; }
  void RequestQuit() { _quitRequested = true; }
  // Why nothing can be played (empty while the run is fine); the first report is kept.
  const std::string& fatalError() const { return _fatalError; }
  void ReportFatalError(std::string reason);

  // Lifecycle plumbing used by GameObject and Behaviour.
  void ComponentAttached(Component& component);
  void HierarchyActivityChanged(GameObject& object);
  void RefreshBehaviour(Behaviour& behaviour);
  // While one is open, objects that become active wait; when the last closes, all of them get
  // their Awake and OnEnable together, lower execution order first (scene roots loaded as one).
  void BeginActivationBatch() { ++_activationBatchDepth; }
  void EndActivationBatch();

 private:
  void RunPhysicsSteps();
  void FlushDestroyQueue();
  void LoadPendingScene();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void ReleaseSubtree(GameObject& object);
  void StopSubtree(GameObject& object);
  void Wake(std::vector<Ref<Component>> components);
  template <class F>
  void ForEachSystem(F&& f);

  Clock _clock;
  Scheduler _scheduler;
  RoutineScheduler _routines{_clock};
  std::vector<RuntimeSystem*> _systems;
  Scene _persistent{"DontDestroyOnLoad"};
  std::unique_ptr<Scene> _activeScene;
  SceneLoader _sceneLoader;
  std::function<int64_t(int64_t)> _frameTimeFilter;
  std::string _pendingScene;
  Event<Scene&> _sceneLoaded;
  std::vector<Ref<GameObject>> _destroyObjects;
  std::vector<Ref<Component>> _destroyComponents;
  int _activationBatchDepth = 0;
  std::vector<Ref<Component>> _batchedWakes;
  int _targetFrameRate = 40;
  bool _quitRequested = false;
  std::string _fatalError;
  Runtime* _previous = nullptr;
};
