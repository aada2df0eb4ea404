#include "platform/physics/PhysicsTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RigidbodyConstraintsField.h"
#include "platform/physics/SphereCollider.h"

void RegisterPhysicsTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.Add<Rigidbody>("Rigidbody");
  // The base first: the shapes inherit its fields, and "@path:Collider" finds any of them.
  registry.Add<Collider>("Collider");
  registry.Add<BoxCollider>("BoxCollider");
  registry.Add<SphereCollider>("SphereCollider");
  registry.Add<CapsuleCollider>("CapsuleCollider");
}
