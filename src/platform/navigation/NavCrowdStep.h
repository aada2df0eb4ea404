#pragma once
// Internal to the navigation layer: one update of a crowd's agents, phase by phase as Detour's own
// crowd update goes (paths checked, searched and shortened, then neighbours, steering, avoidance,
// collisions and the move along the mesh), with every per-agent phase run in chunks on the
// navigation workers, each with its own mesh query and avoidance sampler. An agent's work in a
// phase writes only that agent and reads the others as the previous phase left them, so a step
// gives the same result on any number of threads.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathQueue.h>

#include <memory>
#include <vector>

#include "platform/navigation/NavNeighbourGrid.h"

class NavTileMesh;
class NavWorkers;

class NavCrowdStep {
 public:
  NavCrowdStep(NavTileMesh& mesh, unsigned lanes);
  NavCrowdStep(const NavCrowdStep&) = delete;
  NavCrowdStep& operator=(const NavCrowdStep&) = delete;

  // False when the queries could not be set up (out of memory); Run then does nothing.
  bool ready() const { return _ready; }
  void Run(dtCrowd& crowd, float dt, NavWorkers& workers);
  // Whether a step of this many active agents hands work to the helper threads.
  static bool SharesWork(size_t agents);

 private:
  struct Lane {
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query{nullptr, dtFreeNavMeshQuery};
    std::unique_ptr<dtObstacleAvoidanceQuery, void (*)(dtObstacleAvoidanceQuery*)> avoidance{nullptr, dtFreeObstacleAvoidanceQuery};
  };
  template <typename Work>
  void ForEachWalking(NavWorkers& workers, int chunk, Work&& work);

  void CheckPath(dtCrowdAgent& ag, float dt, dtNavMeshQuery& query);
  void SearchNear(dtCrowdAgent& ag, dtNavMeshQuery& query);
  void QueueSearches();
  void TakeSearch(dtCrowdAgent& ag);
  void ShortenOnePath(float dt);
  void Sense(dtCrowdAgent& ag, dtNavMeshQuery& query);
  bool ShortcutDue(const dtCrowdAgent& ag) const;
  void FindNeighbours(dtCrowdAgent& ag);
  void Steer(dtCrowdAgent& ag) const;
  void Avoid(dtCrowdAgent& ag, dtObstacleAvoidanceQuery& avoidance) const;
  void Separate(dtCrowdAgent& ag) const;  // one round of pushing overlapping agents apart
  void Slide(dtCrowdAgent& ag, dtNavMeshQuery& query);
  int IndexOf(const dtCrowdAgent& ag) const { return static_cast<int>(&ag - _crowd->getAgent(0)); }
  const dtQueryFilter* FilterOf(const dtCrowdAgent& ag) const { return _crowd->getFilter(ag.params.queryFilterType); }

  bool _ready = false;
  std::vector<Lane> _lanes;
  dtPathQueue _paths;
  std::vector<dtPolyRef> _merged;  // a finished search joined to the path walked so far
  NavNeighbourGrid _grid;
  dtCrowd* _crowd = nullptr;          // during Run
  std::vector<dtCrowdAgent*> _agents;  // the active agents, in index order
  unsigned _steps = 0;
};
