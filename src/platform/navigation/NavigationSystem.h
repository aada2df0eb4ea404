#pragma once
// The navigation server: it owns every surface's mesh, tile cache and crowd, steps the crowds once
// per frame after Update, and keeps obstacles carved. Create one per runtime, like the asset
// system; the navigation components find it through Current() and do nothing without one.
#include <cstddef>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RuntimeSystem.h"
#include "platform/core/Transform.h"

class NavCrowd;
class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;
class NavTileMesh;
class NavTileStore;
class NavWorkers;
class Runtime;
struct NavCarve;

class NavigationSystem final : public RuntimeSystem {
 public:
  // The crowds step on workerLanes threads, the caller's included (0: as many as the machine
  // offers, up to a few); the result is the same for any number.
  explicit NavigationSystem(Runtime& runtime, unsigned workerLanes = 0);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  // The most recently created system still alive, or null.
  static NavigationSystem* Current();

  void AfterUpdate() override;

  // The point of a live mesh nearest `point`, if one lies within maxDistance.
  std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance) const;
  // The polygons of every live mesh, each as its corners in order (for maps and debug views).
  std::vector<std::vector<glm::vec3>> MeshPolygons() const;
  // Agents standing on the surface's mesh (0 when it has none).
  size_t AgentCount(const NavMeshSurface& surface) const;
  // Agents near the focus (the player) avoid each other with full care, distant ones more coarsely.
  // Without a focus (or once it is destroyed) every agent gets full care.
  void SetAvoidanceFocus(Transform* focus) { _focus = focus; }

 private:
  friend class NavMeshSurface;
  friend class NavMeshAgent;
  friend class NavMeshObstacle;

  struct Surface {
    NavMeshSurface* surface;
    bool live = false;  // the surface is enabled: agents may stand on its mesh
    std::unique_ptr<NavTileMesh> mesh;
    std::unique_ptr<NavCrowd> crowd;  // declared after the mesh, so it goes first
  };
  struct Obstacle {
    NavMeshObstacle* obstacle;
    std::unique_ptr<NavCarve> carved;  // the volume it carves now, if it carves
  };

  bool BuildSurface(NavMeshSurface& surface);
  void RemoveSurface(const NavMeshSurface& surface);
  void SetSurfaceLive(NavMeshSurface& surface, bool live);
  bool HasMesh(const NavMeshSurface& surface) const;
  Surface* Find(const NavMeshSurface& surface);
  const Surface* Find(const NavMeshSurface& surface) const;
  void PlaceStrays(Surface& record);

  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  bool Place(NavMeshAgent& agent, const glm::vec3& position);
  bool Warp(NavMeshAgent& agent, const glm::vec3& position);

  void AddObstacle(NavMeshObstacle& obstacle);
  void RemoveObstacle(NavMeshObstacle& obstacle);
  void SyncObstacles();
  void SyncObstacle(Obstacle& record);

  Runtime& _runtime;
  std::unique_ptr<NavWorkers> _workers;  // before the crowds that step on them
  std::unique_ptr<NavTileStore> _tileStore;  // every surface's tiles, kept for the builds to come
  std::vector<Surface> _surfaces;
  std::vector<NavMeshAgent*> _agents;  // enabled agents, on a mesh or not
  std::vector<Obstacle> _obstacles;    // enabled obstacles
  Ref<Transform> _focus;
  NavigationSystem* _previous = nullptr;
};
