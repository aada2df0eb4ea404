#pragma once
// Whether a ray cast or overlap query reports trigger colliders.
enum class QueryTriggerInteraction {
  UseGlobal,  // as Physics::queriesHitTriggers() says (true unless changed)
  Ignore,
  Collide,
};
