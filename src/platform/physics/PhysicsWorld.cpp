/*
 * Keeps the worlds as a stack: a new world becomes g_current and remembers the one before it,
 * which its destructor restores. Worlds must therefore be destroyed in reverse order of creation.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/PhysicsTypes.h"

namespace {

PhysicsWorld* g_current = nullptr;

LayerCollisionMatrix LoadMatrix(const std::string& assetsDirectory) {
  LayerCollisionMatrix matrix;
  matrix.LoadIgnorePairs(assetsDirectory + "/Settings/physics.json");
  return matrix;
}
}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime, const std::string& assetsDirectory)
    : _runtime(runtime), _scene(std::make_unique<PhysicsScene>(LoadMatrix(assetsDirectory))), _previous(g_current) {
  RegisterPhysicsTypes();
  g_current = this;
  _runtime.AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
  _runtime.RemoveSystem(*this);
  g_current = _previous;
}

PhysicsWorld* PhysicsWorld::Current() {
  // Only the newest world is tested against the current runtime; older ones behind _previous are
  // not searched.
  if (!g_current || !Runtime::Exists() || &Runtime::Current() != &g_current->_runtime) return nullptr;
  return g_current;
}

void PhysicsWorld::FixedStep(float dt) { _scene->Step(dt); }
