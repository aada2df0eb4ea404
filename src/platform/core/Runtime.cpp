/*
 * Drives frames and carries objects through their life, from Awake to deletion. RunFrameMicros
 * fixes the order in which the scheduler, routines and systems run, and holds queued destruction
 * and scene loads until after LateUpdate. Waking and shutting down both go through
 * RefreshBehaviour, which compares the state a behaviour should have with _live and runs the hooks
 * on a change. Deletion first calls the hooks of the whole subtree, then frees it.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() : _activeScene(std::make_unique<Scene>("Untitled")) {
  // Runtimes can nest: the destructor makes the earlier one current again, so they must be
  // destroyed in reverse order of creation.
  _previous = g_current;
  g_current = this;
}

// Objects go while this runtime is still current, because their OnDestroy hooks may call
// Current().
Runtime::~Runtime() {
  while (_activeScene->rootCount() > 0) DestroyNow(*_activeScene->root(0));
  while (_persistent.rootCount() > 0) DestroyNow(*_persistent.root(0));
  g_current = _previous;
}

// Needs a live Runtime; check Exists() first where there may be none.
Runtime& Runtime::Current() { return *g_current; }
bool Runtime::Exists() { return g_current != nullptr; }

void Runtime::AddSystem(RuntimeSystem& system) { _systems.push_back(&system); }
void Runtime::RemoveSystem(RuntimeSystem& system) { std::erase(_systems, &system); }

template <class F>
void Runtime::ForEachSystem(F&& f) {
  // Copied: a system may add or remove systems while it runs.
  const std::vector<RuntimeSystem*> systems = _systems;
  for (RuntimeSystem* s : systems) f(*s);
}

void Runtime::RunFrame(double unscaledDeltaSeconds) {
  RunFrameMicros(static_cast<int64_t>(std::llround(unscaledDeltaSeconds * 1e6)));
}

void Runtime::RunFrameMicros(int64_t unscaledDeltaMicros) {
  _clock.BeginFrame(_frameTimeFilter ? _frameTimeFilter(unscaledDeltaMicros) : unscaledDeltaMicros);
  ForEachSystem([](RuntimeSystem& s) { s.BeforeFrame(); });
  _scheduler.RunStarts();
  RunPhysicsSteps();
  // Physics steps may enable more behaviours; their pending Starts run before Update.
  _scheduler.RunStarts();
  _scheduler.RunUpdate();
  ForEachSystem([](RuntimeSystem& s) { s.AfterUpdate(); });
  _routines.ResumeAll();
  ForEachSystem([](RuntimeSystem& s) { s.AfterRoutines(); });
  _scheduler.RunLateUpdate();
  ForEachSystem([](RuntimeSystem& s) { s.AfterLateUpdate(); });
  FlushDestroyQueue();
  LoadPendingScene();
  ForEachSystem([](RuntimeSystem& s) { s.Render(); });
}

void Runtime::RunPhysicsSteps() {
  while (_clock.BeginFixedStep()) {
    // A frame may take several fixed steps, so Starts left pending by one step run before the
    // next.
    _scheduler.RunStarts();
    _scheduler.RunFixedUpdate();
    const float dt = _clock.fixedDeltaTime();
    ForEachSystem([dt](RuntimeSystem& s) { s.FixedStep(dt); });
  }
  _clock.EndFixedSteps();
}

// --- lifecycle ---

void Runtime::ComponentAttached(Component& component) {
  if (!component.gameObject().activeInHierarchy()) return;
  // Set before the hook, so that a Wake triggered from inside Awake does not call it a second
  // time.
  component._awoken = true;
  component.Awake();
  if (auto* b = dynamic_cast<Behaviour*>(&component)) RefreshBehaviour(*b);
}

void Runtime::RefreshBehaviour(Behaviour& b) {
  const GameObject& go = b.gameObject();
  const bool desired = b._awoken && b._enabled && go.activeInHierarchy() && !go._destroyQueued &&
                       !b._destroyQueued && !b.IsDestroyed();
  if (desired == b._live) return;
  // Updated before the hooks, so a nested call from OnEnable or OnDisable compares against the new
  // state and does not repeat the change.
  b._live = desired;
  if (desired) {
    b.OnEnable();
    // OnEnable may have switched the behaviour off again. The nested call has then already
    // disabled it, and going on would schedule a behaviour that is not live.
    if (!b._live) return;
    _scheduler.Enable(b);
    for (RuntimeSystem* s : _systems) s->BehaviourLiveChanged(b, true);
  } else {
    _scheduler.Disable(b);
    for (RuntimeSystem* s : _systems) s->BehaviourLiveChanged(b, false);
    b.OnDisable();
  }
}

// Components of an object that became active wake by execution order, so a low-order one (the
// navigation builder) has done its work before the others of the same copy wake.
void Runtime::HierarchyActivityChanged(GameObject& object) {
  if (!object.activeInHierarchy()) {
    StopSubtree(object);
    return;
  }
  // Gathered as weak handles before any hook runs, because hooks may change the hierarchy or
  // destroy components.
  std::vector<Ref<Component>> woken;
  object.Walk([&woken](GameObject& go) {
    for (size_t i = 0; i < go._components.size(); ++i) woken.emplace_back(go._components[i].get());
    return true;
  });
  if (_activationBatchDepth > 0) {
    _batchedWakes.insert(_batchedWakes.end(), woken.begin(), woken.end());
    return;
  }
  Wake(std::move(woken));
}

void Runtime::EndActivationBatch() {
  // Only the outermost close wakes anything: with two batches open, the first close takes the
  // depth from 2 to 1 and returns, the second reaches 0. A close with none open is ignored.
  if (_activationBatchDepth == 0 || --_activationBatchDepth > 0) return;
  // The list is emptied before the hooks run, so a batch opened by one of them starts afresh.
  Wake(std::exchange(_batchedWakes, {}));
}

// A component's own hook may deactivate or destroy the others; each is checked when its turn comes.
void Runtime::Wake(std::vector<Ref<Component>> components) {
  // Plain components and dead handles count as order 0. The sort is stable, so orders 0, -10, 0
  // become -10, 0, 0 with the two zeros still in hierarchy order.
  const auto order = [](const Ref<Component>& c) {
    const auto* b = dynamic_cast<const Behaviour*>(c.get());
    return b ? b->ExecutionOrder() : 0;
  };
  std::stable_sort(components.begin(), components.end(),
                   [&order](const Ref<Component>& a, const Ref<Component>& b) { return order(a) < order(b); });
  for (const Ref<Component>& ref : components) {
    Component* c = ref.get();
    if (!c || !c->gameObject().activeInHierarchy()) continue;
    if (!c->_awoken) {
      c->_awoken = true;
      c->Awake();
    }
    if (auto* b = dynamic_cast<Behaviour*>(c)) RefreshBehaviour(*b);
  }
}

// --- destruction ---

void Runtime::Destroy(GameObject& object) {
  if (object.IsDestroyed()) return;
  // Queuing an object twice does no harm, since the second weak handle reads null once the first
  // has been handled.
  _destroyObjects.emplace_back(&object);
}

void Runtime::Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Debug::LogError("A Transform cannot be destroyed on its own; destroy its GameObject instead");
    return;
  }
  if (!component.IsDestroyed()) _destroyComponents.emplace_back(&component);
}

void Runtime::FlushDestroyQueue() {
  // OnDestroy may ask for more destruction; keep going until nothing is left.
  while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
    // Taken out before the loop, because OnDestroy may append to the member while this batch is
    // walked.
    auto components = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (const Ref<Component>& c : components) {
      if (c) DestroyComponentNow(*c);
    }
    auto objects = std::move(_destroyObjects);
    _destroyObjects.clear();
    for (const Ref<GameObject>& o : objects) {
      if (o) DestroyNow(*o);
    }
  }
}

// Behaviours below `object` that should no longer run are disabled and their routines end.
void Runtime::StopSubtree(GameObject& object) {
  object.Walk([this](GameObject& go) {
    // Indexed rather than iterated, since OnDisable may add a component and reallocate the vector.
    for (size_t i = 0; i < go._components.size(); ++i) {
      if (auto* b = dynamic_cast<Behaviour*>(go._components[i].get())) {
        RefreshBehaviour(*b);
        // RefreshBehaviour does not end routines, and a behaviour that was already disabled may
        // still have some.
        _routines.StopAll(*b);
      }
    }
    return true;
  });
}

// Works in three passes: mark all, disable all, then call OnDestroy. The marks come first because
// RefreshBehaviour reads them to turn off behaviours whose object is still active.
void Runtime::ReleaseSubtree(GameObject& object) {
  object.Walk([](GameObject& go) {
    go._destroyQueued = true;
    return true;
  });
  StopSubtree(object);
  object.Walk([](GameObject& go) {
    for (size_t i = 0; i < go._components.size(); ++i) {
      Component& c = *go._components[i];
      // Components that never woke get no OnDestroy, which keeps the two hooks paired.
      if (c._awoken) c.OnDestroy();
    }
    return true;
  });
}

void Runtime::DestroyNow(GameObject& object) {
  ReleaseSubtree(object);
  // The owning pointer sits in the parent's child list, or in the scene's root list for a root.
  std::vector<std::unique_ptr<GameObject>>& owner =
      object._parent ? object._parent->_children : object._scene->_roots;
  const auto it = std::find_if(owner.begin(), owner.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == owner.end()) return;
  // Leaves the list before being deleted, so destructors do not meet a half-destroyed entry in it.
  std::unique_ptr<GameObject> doomed = std::move(*it);
  owner.erase(it);
  doomed.reset();
}

void Runtime::DestroyComponentNow(Component& component) {
  GameObject& go = component.gameObject();
  component._destroyQueued = true;
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    RefreshBehaviour(*b);
    _routines.StopAll(*b);
  }
  if (component._awoken) component.OnDestroy();
  // Frees the component; the reference must not be used after this.
  std::erase_if(go._components, [&](const auto& p) { return p.get() == &component; });
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
  // Scenes own roots only, so keeping a child keeps its whole tree.
  GameObject* root = &object;
  while (root->_parent) root = root->_parent;
  Scene* from = root->_scene;
  if (from == &_persistent) return;
  auto it = std::find_if(from->_roots.begin(), from->_roots.end(), [&](const auto& p) { return p.get() == root; });
  if (it == from->_roots.end()) return;
  // Only ownership moves and the object stays at its address, so root remains valid after the
  // erase.
  _persistent._roots.push_back(std::move(*it));
  from->_roots.erase(it);
  root->Walk([this](GameObject& go) {
    go._scene = &_persistent;
    return true;
  });
}

// --- scenes ---

bool Runtime::LoadSceneNow(const std::string& name) {
  if (!_sceneLoader) {
    Debug::LogError("Scene '" + name + "' cannot be loaded: no scene loader is installed");
    return false;
  }
  // Asked before anything is torn down, so a failed load leaves the current scene intact.
  const auto fill = _sceneLoader(name);
  if (!fill) return false;
  ForEachSystem([this](RuntimeSystem& s) { s.SceneUnloading(*_activeScene); });
  while (_activeScene->rootCount() > 0) DestroyNow(*_activeScene->root(0));
  // Made active before it is filled, so hooks that run during the fill find the new scene through
  // activeScene().
  _activeScene = std::make_unique<Scene>(name);
  fill(*_activeScene);
  _sceneLoaded.Invoke(*_activeScene);
  return true;
}

void Runtime::LoadPendingScene() {
  if (_pendingScene.empty()) return;
  const std::string name = std::move(_pendingScene);
  // Cleared before the load, so a request made while the scene fills survives until the next
  // frame.
  _pendingScene.clear();
  if (!LoadSceneNow(name)) ReportFatalError("the scene Scenes/" + name + ".json cannot be loaded");
}

void Runtime::ReportFatalError(std::string reason) {
  // Later reports return before logging too, so the log shows the first cause alone.
  if (!_fatalError.empty()) return;
  Debug::LogError("Nothing can be played: " + reason);
  _fatalError = std::move(reason);
}
