/*
 * Collects boxes by walking the objects under a root and letting each switched-on geometry
 * component append its own to one shared builder.
 */
#include "platform/navigation/NavGeometry.h"

#include "platform/core/GameObject.h"
#include "platform/navigation/INavMeshGeometry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"

namespace {

// A component that is not a Behaviour has no enabled flag, so it counts as on.
bool IsSwitchedOff(const Component& component) {
  const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
  return behaviour && !behaviour->enabled();
}

}  // namespace

std::vector<NavBox> NavGeometry(GameObject& root) {
  NavGeometryBuilder builder;
  root.Walk(
      [&](GameObject& go) {
        // Returns the same value as the normal exit, so only this object's own geometry is
        // dropped.
        if (go.GetComponent<NavMeshAgent>() || go.GetComponent<NavMeshObstacle>()) return true;
        builder.BeginSource(go.name());
        for (const auto& component : go.components()) {
          const auto* source = dynamic_cast<const INavMeshGeometry*>(component.get());
          if (source && !IsSwitchedOff(*component)) source->AppendNavGeometry(builder);
        }
        return true;
      },
      false);
  return builder.boxes();
}
