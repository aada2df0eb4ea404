#pragma once
// Registers Rigidbody, Collider and the box, sphere and capsule colliders with the type registry,
// so data files can name them and their fields. Repeated calls change nothing.
void RegisterPhysicsTypes();
