#include "platform/navigation/NavCrowdStep.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cstring>

#include "platform/navigation/NavTileMesh.h"
#include "platform/navigation/NavWorkers.h"

namespace {

constexpr int kMaxPath = 256;            // polygons in a corridor, as the crowd sizes them
constexpr int kQueueNodes = 4096;        // search nodes of the queued full searches
constexpr int kQueryNodes = 512;         // search nodes of each lane's query
constexpr int kQueuedIterations = 100;   // full-search work a step
constexpr int kNearIterations = 20;      // the quick search toward a new target
constexpr int kNearMaxPath = 32;
constexpr int kMaxQueued = 8;            // full searches started a step
constexpr int kLookAhead = 10;           // corridor polygons checked for validity
constexpr float kReplanDelay = 1.0f;     // seconds before a path that stops short is searched again
constexpr float kShortenInterval = 0.5f; // seconds between an agent's topology optimisations
constexpr int kCollisionRounds = 4;
constexpr float kCollisionResolve = 0.7f;
constexpr int kChunk = 16;               // agents per chunk: enough work to be worth a thread
constexpr int kLightChunk = 512;         // for the phases that do little per agent
constexpr int kMinShared = 96;           // fewer agents than this are stepped on the caller alone

bool Following(const dtCrowdAgent& ag) {
  return ag.targetState != DT_CROWDAGENT_TARGET_NONE && ag.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

void Replan(dtCrowdAgent& ag) {
  ag.targetPathqRef = DT_PATHQ_INVALID;
  ag.targetReplan = true;
  ag.targetState = ag.targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
}

// Heads for the next corner, curving early toward the one after it when the agent anticipates turns.
void SteerDirection(const dtCrowdAgent& ag, float* dir) {
  dtVset(dir, 0.0f, 0.0f, 0.0f);
  if (!ag.ncorners) return;
  float toFirst[3];
  dtVsub(toFirst, &ag.cornerVerts[0], ag.npos);
  toFirst[1] = 0.0f;
  if (!(ag.params.updateFlags & DT_CROWD_ANTICIPATE_TURNS)) {
    dtVcopy(dir, toFirst);
    dtVnormalize(dir);
    return;
  }
  float toNext[3];
  dtVsub(toNext, &ag.cornerVerts[std::min(1, ag.ncorners - 1) * 3], ag.npos);
  toNext[1] = 0.0f;
  const float firstLength = dtVlen(toFirst);
  const float nextLength = dtVlen(toNext);
  if (nextLength > 0.001f) dtVscale(toNext, toNext, 1.0f / nextLength);
  dir[0] = toFirst[0] - toNext[0] * firstLength * 0.5f;
  dir[2] = toFirst[2] - toNext[2] * firstLength * 0.5f;
  dtVnormalize(dir);
}

// How far the end of the path is, up to `range` (and `range` when the corners do not reach it).
float DistanceToGoal(const dtCrowdAgent& ag, float range) {
  if (!ag.ncorners || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) return range;
  return std::min(dtVdist2D(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]), range);
}

// The velocity changes toward the planned one no faster than the agent may accelerate.
void Integrate(dtCrowdAgent& ag, float dt) {
  const float maxDelta = ag.params.maxAcceleration * dt;
  float dv[3];
  dtVsub(dv, ag.nvel, ag.vel);
  const float ds = dtVlen(dv);
  if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
  dtVadd(ag.vel, ag.vel, dv);
  if (dtVlen(ag.vel) > 0.0001f) {
    dtVmad(ag.npos, ag.npos, ag.vel, dt);
  } else {
    dtVset(ag.vel, 0.0f, 0.0f, 0.0f);
  }
}

// From the other agent to this one across the ground; returns its squared length.
float GroundOffset(const dtCrowdAgent& ag, const dtCrowdAgent& other, float* diff) {
  dtVsub(diff, ag.npos, other.npos);
  diff[1] = 0.0f;
  return dtVlenSqr(diff);
}

// Keeps the `limit` nearest, nearest first; a tie goes to the lower index.
int AddNeighbour(int index, float distSqr, dtCrowdNeighbour* neis, int count, int limit) {
  int at = count;
  while (at > 0 && (distSqr < neis[at - 1].dist || (distSqr == neis[at - 1].dist && index < neis[at - 1].idx))) --at;
  if (at >= limit) return count;
  const int kept = std::min(count, limit - 1);
  for (int i = kept; i > at; --i) neis[i] = neis[i - 1];
  neis[at] = dtCrowdNeighbour{index, distSqr};
  return kept + 1;
}

template <typename Better>
void Keep(std::vector<dtCrowdAgent*>& best, size_t limit, Better better) {
  std::stable_sort(best.begin(), best.end(), better);
  if (best.size() > limit) best.resize(limit);
}

}  // namespace

NavCrowdStep::NavCrowdStep(NavTileMesh& mesh, unsigned lanes) : _merged(kMaxPath) {
  _ready = _paths.init(kMaxPath, kQueueNodes, &mesh.mesh());
  _lanes.resize(std::max(lanes, 1u));
  for (Lane& lane : _lanes) {
    lane.query.reset(dtAllocNavMeshQuery());
    lane.avoidance.reset(dtAllocObstacleAvoidanceQuery());
    _ready = _ready && lane.query && lane.avoidance && dtStatusSucceed(lane.query->init(&mesh.mesh(), kQueryNodes)) &&
             lane.avoidance->init(DT_CROWDAGENT_MAX_NEIGHBOURS, 8);
  }
}

bool NavCrowdStep::SharesWork(size_t agents) { return agents >= static_cast<size_t>(kMinShared); }

template <typename Work>
void NavCrowdStep::ForEachWalking(NavWorkers& workers, int chunk, Work&& work) {
  const int count = static_cast<int>(_agents.size());
  workers.Run(count, SharesWork(_agents.size()) ? chunk : count, [&](unsigned lane, int begin, int end) {
    for (int i = begin; i < end; ++i)
      if (_agents[static_cast<size_t>(i)]->state == DT_CROWDAGENT_STATE_WALKING) work(*_agents[static_cast<size_t>(i)], _lanes[lane]);
  });
}

void NavCrowdStep::Run(dtCrowd& crowd, float dt, NavWorkers& workers) {
  if (!_ready) return;
  _crowd = &crowd;
  _agents.clear();
  for (int i = 0; i < crowd.getAgentCount(); ++i)
    if (crowd.getAgent(i)->active) _agents.push_back(crowd.getEditableAgent(i));

  ForEachWalking(workers, kChunk, [&](dtCrowdAgent& ag, Lane& lane) {
    CheckPath(ag, dt, *lane.query);
    SearchNear(ag, *lane.query);
  });
  QueueSearches();
  _paths.update(kQueuedIterations);
  for (dtCrowdAgent* ag : _agents)
    if (ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) TakeSearch(*ag);
  ShortenOnePath(dt);

  float range = 0.0f;
  for (const dtCrowdAgent* ag : _agents) range = std::max(range, ag->params.collisionQueryRange);
  _grid.Build(_agents, range);
  ForEachWalking(workers, kChunk, [&](dtCrowdAgent& ag, Lane& lane) { Sense(ag, *lane.query); });
  ForEachWalking(workers, kChunk, [&](dtCrowdAgent& ag, Lane& lane) { Avoid(ag, *lane.avoidance); });
  ForEachWalking(workers, kLightChunk, [&](dtCrowdAgent& ag, Lane&) { Integrate(ag, dt); });
  for (int round = 0; round < kCollisionRounds; ++round) {
    ForEachWalking(workers, kLightChunk, [&](dtCrowdAgent& ag, Lane&) { Separate(ag); });
    ForEachWalking(workers, kLightChunk, [&](dtCrowdAgent& ag, Lane&) { dtVadd(ag.npos, ag.npos, ag.disp); });
  }
  ForEachWalking(workers, kChunk, [&](dtCrowdAgent& ag, Lane& lane) { Slide(ag, *lane.query); });
  _crowd = nullptr;
  ++_steps;
}

// An agent that stands on a polygon no longer in the mesh (carving rebuilt its tile) is put back
// on the nearest one; a path or a target that became invalid is searched again.
void NavCrowdStep::CheckPath(dtCrowdAgent& ag, float dt, dtNavMeshQuery& query) {
  ag.targetReplanTime += dt;
  const dtQueryFilter* filter = FilterOf(ag);
  bool replan = false;
  dtPolyRef agentRef = ag.corridor.getFirstPoly();
  float agentPos[3];
  dtVcopy(agentPos, ag.npos);
  if (!query.isValidPolyRef(agentRef, filter)) {
    agentRef = 0;
    query.findNearestPoly(ag.npos, _crowd->getQueryHalfExtents(), filter, &agentRef, agentPos);
    if (!agentRef) {
      ag.corridor.reset(0, agentPos);
      ag.partial = false;
      ag.boundary.reset();
      ag.state = DT_CROWDAGENT_STATE_INVALID;
      return;
    }
    ag.corridor.fixPathStart(agentRef, agentPos);
    ag.boundary.reset();
    dtVcopy(ag.npos, agentPos);
    replan = true;
  }
  if (!Following(ag)) return;
  if (ag.targetState != DT_CROWDAGENT_TARGET_FAILED) {
    if (!query.isValidPolyRef(ag.targetRef, filter)) {
      float nearest[3];
      dtVcopy(nearest, ag.targetPos);
      ag.targetRef = 0;
      query.findNearestPoly(ag.targetPos, _crowd->getQueryHalfExtents(), filter, &ag.targetRef, nearest);
      dtVcopy(ag.targetPos, nearest);
      replan = true;
    }
    if (!ag.targetRef) {
      ag.corridor.reset(agentRef, agentPos);
      ag.partial = false;
      ag.targetState = DT_CROWDAGENT_TARGET_NONE;
    }
  }
  if (!ag.corridor.isValid(kLookAhead, &query, filter)) replan = true;
  if (ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.targetReplanTime > kReplanDelay &&
      ag.corridor.getPathCount() < kLookAhead && ag.corridor.getLastPoly() != ag.targetRef)
    replan = true;
  if (replan && ag.targetState != DT_CROWDAGENT_TARGET_NONE) Replan(ag);
}

// A new target is first searched for a few steps from where the agent stands; only when that does
// not reach it does the agent wait for a full search in the queue.
void NavCrowdStep::SearchNear(dtCrowdAgent& ag, dtNavMeshQuery& query) {
  if (ag.targetState != DT_CROWDAGENT_TARGET_REQUESTING) return;
  const dtPolyRef* path = ag.corridor.getPath();
  const int pathCount = ag.corridor.getPathCount();
  dtPolyRef found[kNearMaxPath];
  int foundCount = 0;
  float reached[3];
  query.initSlicedFindPath(path[0], ag.targetRef, ag.npos, ag.targetPos, FilterOf(ag));
  query.updateSlicedFindPath(kNearIterations, nullptr);
  // A replan keeps to the path it has where it can.
  const dtStatus status = ag.targetReplan ? query.finalizeSlicedFindPathPartial(path, pathCount, found, &foundCount, kNearMaxPath)
                                          : query.finalizeSlicedFindPath(found, &foundCount, kNearMaxPath);
  if (dtStatusFailed(status)) foundCount = 0;
  if (foundCount > 0 && found[foundCount - 1] != ag.targetRef) {
    if (dtStatusFailed(query.closestPointOnPoly(found[foundCount - 1], ag.targetPos, reached, nullptr))) foundCount = 0;
  } else if (foundCount > 0) {
    dtVcopy(reached, ag.targetPos);
  }
  if (!foundCount) {
    dtVcopy(reached, ag.npos);
    found[0] = path[0];
    foundCount = 1;
  }
  ag.corridor.setCorridor(reached, found, foundCount);
  ag.boundary.reset();
  ag.partial = false;
  if (found[foundCount - 1] == ag.targetRef) {
    ag.targetState = DT_CROWDAGENT_TARGET_VALID;
    ag.targetReplanTime = 0.0f;
  } else {
    ag.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
  }
}

// The agents that have waited longest get the free places in the queue.
void NavCrowdStep::QueueSearches() {
  std::vector<dtCrowdAgent*> waiting;
  for (dtCrowdAgent* ag : _agents)
    if (ag->state != DT_CROWDAGENT_STATE_INVALID && ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE) waiting.push_back(ag);
  Keep(waiting, kMaxQueued, [](const dtCrowdAgent* a, const dtCrowdAgent* b) { return a->targetReplanTime > b->targetReplanTime; });
  for (dtCrowdAgent* ag : waiting) {
    ag->targetPathqRef = _paths.request(ag->corridor.getLastPoly(), ag->targetRef, ag->corridor.getTarget(), ag->targetPos, FilterOf(*ag));
    if (ag->targetPathqRef != DT_PATHQ_INVALID) ag->targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
  }
}

// A finished full search continues the path the agent walked meanwhile, which ends where the
// search began; the loops where the two meet are cut out.
void NavCrowdStep::TakeSearch(dtCrowdAgent& ag) {
  const dtStatus status = _paths.getRequestStatus(ag.targetPathqRef);
  if (dtStatusFailed(status)) {
    ag.targetPathqRef = DT_PATHQ_INVALID;
    ag.targetState = ag.targetRef ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
    ag.targetReplanTime = 0.0f;
    return;
  }
  if (!dtStatusSucceed(status)) return;
  const dtPolyRef* path = ag.corridor.getPath();
  const int pathCount = ag.corridor.getPathCount();
  dtPolyRef* res = _merged.data();
  int count = 0;
  const dtStatus result = _paths.getPathResult(ag.targetPathqRef, res, &count, kMaxPath);
  ag.partial = dtStatusDetail(result, DT_PARTIAL_RESULT);
  bool valid = !dtStatusFailed(result) && count > 0 && path[pathCount - 1] == res[0];
  if (valid && pathCount > 1) {
    count = std::min(count, kMaxPath - (pathCount - 1));
    std::memmove(res + pathCount - 1, res, sizeof(dtPolyRef) * static_cast<size_t>(count));
    std::memcpy(res, path, sizeof(dtPolyRef) * static_cast<size_t>(pathCount - 1));
    count += pathCount - 1;
    for (int j = 1; j + 1 < count; ++j) {
      if (res[j - 1] != res[j + 1]) continue;
      std::memmove(res + (j - 1), res + (j + 1), sizeof(dtPolyRef) * static_cast<size_t>(count - (j + 1)));
      count -= 2;
      j = std::max(0, j - 2);
    }
  }
  float target[3];
  dtVcopy(target, ag.targetPos);
  if (valid && res[count - 1] != ag.targetRef) {
    float nearest[3];
    valid = dtStatusSucceed(_lanes[0].query->closestPointOnPoly(res[count - 1], target, nearest, nullptr));
    if (valid) dtVcopy(target, nearest);
  }
  if (valid) {
    ag.corridor.setCorridor(target, res, count);
    ag.boundary.reset();
    ag.targetState = DT_CROWDAGENT_TARGET_VALID;
  } else {
    ag.targetState = DT_CROWDAGENT_TARGET_FAILED;
  }
  ag.targetReplanTime = 0.0f;
}

// One agent a step, the one whose path went longest without it, looks for a shorter way.
void NavCrowdStep::ShortenOnePath(float dt) {
  dtCrowdAgent* best = nullptr;
  for (dtCrowdAgent* ag : _agents) {
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || !Following(*ag) || !(ag->params.updateFlags & DT_CROWD_OPTIMIZE_TOPO)) continue;
    ag->topologyOptTime += dt;
    if (ag->topologyOptTime >= kShortenInterval && (!best || ag->topologyOptTime > best->topologyOptTime)) best = ag;
  }
  if (!best) return;
  best->corridor.optimizePathTopology(_lanes[0].query.get(), FilterOf(*best));
  best->topologyOptTime = 0.0f;
}

// Agents steering with coarser care (farther from the focus) look for shortcuts less often:
// every step at the finest, every second and every fourth step after, staggered by index.
bool NavCrowdStep::ShortcutDue(const dtCrowdAgent& ag) const {
  const unsigned every = 1u << std::min<unsigned>(ag.params.obstacleAvoidanceType, 2u);
  return (_steps + static_cast<unsigned>(IndexOf(ag))) % every == 0;
}

// What the agent sees this step: the walls near it, its nearest neighbours, the next corners of
// its path (shortcut where the one after next is in sight), and from them the velocity it wants.
void NavCrowdStep::Sense(dtCrowdAgent& ag, dtNavMeshQuery& query) {
  const dtQueryFilter* filter = FilterOf(ag);
  const float updateDistance = ag.params.collisionQueryRange * 0.25f;
  if (dtVdist2DSqr(ag.npos, ag.boundary.getCenter()) > dtSqr(updateDistance) || !ag.boundary.isValid(&query, filter))
    ag.boundary.update(ag.corridor.getFirstPoly(), ag.npos, ag.params.collisionQueryRange, &query, filter);
  FindNeighbours(ag);
  if (Following(ag)) {
    ag.ncorners = ag.corridor.findCorners(ag.cornerVerts, ag.cornerFlags, ag.cornerPolys, DT_CROWDAGENT_MAX_CORNERS, &query, filter);
    if ((ag.params.updateFlags & DT_CROWD_OPTIMIZE_VIS) && ag.ncorners > 0 && ShortcutDue(ag))
      ag.corridor.optimizePathVisibility(&ag.cornerVerts[std::min(1, ag.ncorners - 1) * 3], ag.params.pathOptimizationRange, &query, filter);
  }
  Steer(ag);
}

void NavCrowdStep::FindNeighbours(dtCrowdAgent& ag) {
  const float range = ag.params.collisionQueryRange;
  int count = 0;
  _grid.Query(ag.npos[0], ag.npos[2], range, [&](int item) {
    const dtCrowdAgent& other = *_agents[static_cast<size_t>(item)];
    if (&other == &ag) return;
    float diff[3];
    dtVsub(diff, ag.npos, other.npos);
    if (std::abs(diff[1]) >= 0.5f * (ag.params.height + other.params.height)) return;
    diff[1] = 0.0f;
    const float distSqr = dtVlenSqr(diff);
    if (distSqr > dtSqr(range)) return;
    count = AddNeighbour(IndexOf(other), distSqr, ag.neis, count, DT_CROWDAGENT_MAX_NEIGHBOURS);
  });
  ag.nneis = count;
}

// Toward the next corners at full speed, slowing within two radii of the end, and pushed away from
// neighbours closer than the query range.
void NavCrowdStep::Steer(dtCrowdAgent& ag) const {
  if (ag.targetState == DT_CROWDAGENT_TARGET_NONE) return;
  float dvel[3] = {0.0f, 0.0f, 0.0f};
  if (ag.targetState == DT_CROWDAGENT_TARGET_VELOCITY) {
    dtVcopy(dvel, ag.targetPos);
    ag.desiredSpeed = dtVlen(ag.targetPos);
  } else {
    SteerDirection(ag, dvel);
    const float slowDownRadius = ag.params.radius * 2.0f;
    ag.desiredSpeed = ag.params.maxSpeed;
    dtVscale(dvel, dvel, ag.desiredSpeed * DistanceToGoal(ag, slowDownRadius) / slowDownRadius);
  }
  if (ag.params.updateFlags & DT_CROWD_SEPARATION) {
    const float separation = ag.params.collisionQueryRange;
    float weight = 0.0f;
    float push[3] = {0.0f, 0.0f, 0.0f};
    for (int j = 0; j < ag.nneis; ++j) {
      float diff[3];
      const float distSqr = GroundOffset(ag, *_crowd->getAgent(ag.neis[j].idx), diff);
      if (distSqr < 0.00001f || distSqr > dtSqr(separation)) continue;
      const float dist = std::sqrt(distSqr);
      dtVmad(push, push, diff, ag.params.separationWeight * (1.0f - dtSqr(dist / separation)) / dist);
      weight += 1.0f;
    }
    if (weight > 0.0001f) {
      dtVmad(dvel, dvel, push, 1.0f / weight);
      const float speedSqr = dtVlenSqr(dvel);
      const float desiredSqr = dtSqr(ag.desiredSpeed);
      if (speedSqr > desiredSqr) dtVscale(dvel, dvel, desiredSqr / speedSqr);
    }
  }
  dtVcopy(ag.dvel, dvel);
}

// Samples a velocity near the wanted one that keeps clear of the neighbours and the walls.
void NavCrowdStep::Avoid(dtCrowdAgent& ag, dtObstacleAvoidanceQuery& avoidance) const {
  if (!(ag.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE)) {
    dtVcopy(ag.nvel, ag.dvel);
    return;
  }
  avoidance.reset();
  for (int j = 0; j < ag.nneis; ++j) {
    const dtCrowdAgent& nei = *_crowd->getAgent(ag.neis[j].idx);
    avoidance.addCircle(nei.npos, nei.params.radius, nei.vel, nei.dvel);
  }
  for (int j = 0; j < ag.boundary.getSegmentCount(); ++j) {
    const float* s = ag.boundary.getSegment(j);
    if (dtTriArea2D(ag.npos, s, s + 3) < 0.0f) continue;  // walls the agent stands behind
    avoidance.addSegment(s, s + 3);
  }
  avoidance.sampleVelocityAdaptive(ag.npos, ag.params.radius, ag.desiredSpeed, ag.vel, ag.dvel, ag.nvel,
                                   _crowd->getObstacleAvoidanceParams(ag.params.obstacleAvoidanceType), nullptr);
}

// Agents on top of each other part sideways, each to its own side.
void NavCrowdStep::Separate(dtCrowdAgent& ag) const {
  const int self = IndexOf(ag);
  dtVset(ag.disp, 0.0f, 0.0f, 0.0f);
  float weight = 0.0f;
  for (int j = 0; j < ag.nneis; ++j) {
    const dtCrowdAgent& nei = *_crowd->getAgent(ag.neis[j].idx);
    float diff[3];
    const float distSqr = GroundOffset(ag, nei, diff);
    const float reach = ag.params.radius + nei.params.radius;
    if (distSqr > dtSqr(reach)) continue;
    const float dist = std::sqrt(distSqr);
    float push;
    if (dist < 0.0001f) {
      if (self > ag.neis[j].idx) {
        dtVset(diff, -ag.dvel[2], 0.0f, ag.dvel[0]);
      } else {
        dtVset(diff, ag.dvel[2], 0.0f, -ag.dvel[0]);
      }
      push = 0.01f;
    } else {
      push = (1.0f / dist) * ((reach - dist) * 0.5f) * kCollisionResolve;
    }
    dtVmad(ag.disp, ag.disp, diff, push);
    weight += 1.0f;
  }
  if (weight > 0.0001f) dtVscale(ag.disp, ag.disp, 1.0f / weight);
}

// The new position slid along the mesh; an agent with no path keeps a corridor of one polygon.
void NavCrowdStep::Slide(dtCrowdAgent& ag, dtNavMeshQuery& query) {
  ag.corridor.movePosition(ag.npos, &query, FilterOf(ag));
  dtVcopy(ag.npos, ag.corridor.getPos());
  if (Following(ag)) return;
  ag.corridor.reset(ag.corridor.getFirstPoly(), ag.npos);
  ag.partial = false;
}
