#include "platform/navigation/NavCrowd.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavWorkers.h"

namespace {

constexpr int kInitialCapacity = 512;        // agents and obstacle stand-ins on one surface, at first
constexpr int kMaxCapacity = 8192;           // doubling stops here
constexpr float kOutsideMove = 1e-3f;        // a larger change of the object's position was not ours
constexpr float kArrival = 0.05f;            // an agent this close to the end of its path is there
constexpr float kTurnMinSpeed = 0.1f;        // slower than this the heading is noise
constexpr float kDestinationReach = 5.0f;    // how far off the mesh a destination may lie
constexpr float kSlideReach = 2.0f;          // a target moved farther than this is searched for again
constexpr unsigned char kSteering = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

// Steering care per quality tier: full near the focus, coarser with distance. The farthest agents
// sample no avoidance velocities; separation and the crowd's collision pass still keep them apart.
struct AvoidanceTier {
  float within;      // horizontal distance from the focus; the last tier has no limit
  // With a radius of 0.5 the three tiers look 2.0, 1.5 and 1.25 around the agent.
  float queryRange;  // how far neighbours are looked for, in agent radii (over 2 to see contacts)
  bool sampled;
  unsigned char divisions, rings, depth;
};
constexpr AvoidanceTier kTiers[] = {{12.0f, 4.0f, true, 7, 2, 3}, {25.0f, 3.0f, true, 5, 1, 2}, {0.0f, 2.5f, false, 0, 0, 0}};
// A tier doubles as the slot of its settings among the crowd's avoidance parameters, so the table
// may not outgrow the 8 slots Detour has.
constexpr unsigned char kTierCount = sizeof(kTiers) / sizeof(kTiers[0]);

glm::vec3 Vec(const float* v) { return {v[0], v[1], v[2]}; }

// Height is ignored and limits are inclusive: 12 away is tier 0, 20 is tier 1, 30 falls through to
// the last tier, whose `within` is not read.
unsigned char TierAt(const float* position, const glm::vec3& focus) {
  const float distance = std::hypot(position[0] - focus.x, position[2] - focus.z);
  for (unsigned char tier = 0; tier + 1 < kTierCount; ++tier)
    if (distance <= kTiers[tier].within) return tier;
  return kTierCount - 1;
}

// Returns null when either the allocation or the init fails; a half-built crowd is freed on the
// way out.
NavCrowd::CrowdPtr MakeCrowd(int capacity, NavTileMesh& mesh) {
  NavCrowd::CrowdPtr crowd(dtAllocCrowd(), dtFreeCrowd);
  if (!crowd || !crowd->init(capacity, mesh.settings().agentRadius, &mesh.mesh())) return {nullptr, dtFreeCrowd};
  for (unsigned char tier = 0; tier < kTierCount; ++tier) {
    if (!kTiers[tier].sampled) continue;
    // Starts from Detour's defaults, so only the sampling pattern differs between tiers. Slot 0
    // may already be altered by an earlier round, but the three altered fields are overwritten
    // below.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    avoidance.adaptiveDivs = kTiers[tier].divisions;
    avoidance.adaptiveRings = kTiers[tier].rings;
    avoidance.adaptiveDepth = kTiers[tier].depth;
    crowd->setObstacleAvoidanceParams(tier, &avoidance);
  }
  return crowd;
}

// Carries an agent's walk over to another crowd: where it is, how fast, the path it follows.
void CopyWalk(const dtCrowdAgent& from, dtCrowdAgent& to) {
  to.state = from.state;
  to.partial = from.partial;
  // reset sets the position and a corridor of one polygon; setCorridor then replaces the path and
  // target but leaves the position alone, so both calls are needed, in this order.
  to.corridor.reset(from.corridor.getFirstPoly(), from.corridor.getPos());
  to.corridor.setCorridor(from.corridor.getTarget(), from.corridor.getPath(), from.corridor.getPathCount());
  to.topologyOptTime = from.topologyOptTime;
  to.desiredSpeed = from.desiredSpeed;
  dtVcopy(to.npos, from.npos);
  dtVcopy(to.dvel, from.dvel);
  dtVcopy(to.nvel, from.nvel);
  dtVcopy(to.vel, from.vel);
  to.targetState = from.targetState;
  to.targetRef = from.targetRef;
  dtVcopy(to.targetPos, from.targetPos);
  to.targetReplan = from.targetReplan;
  to.targetReplanTime = from.targetReplanTime;
  // A search queued in the old crowd is asked for again in the new one.
  if (from.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) to.targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
}

// Turns toward the horizontal velocity, at most maxStep degrees, staying upright.
void Turn(Transform& t, const glm::vec3& velocity, float maxStep) {
  // An angular speed of zero leaves the heading alone, and the clamp below needs a step that is
  // not negative.
  if (maxStep <= 0.0f || std::hypot(velocity.x, velocity.z) < kTurnMinSpeed) return;
  const glm::vec3 f = t.forward();
  const float target = glm::degrees(std::atan2(velocity.x, velocity.z));
  // An object facing straight up or down has no heading to turn from, so it takes the target
  // heading at once.
  const float current = std::hypot(f.x, f.z) > 1e-4f ? glm::degrees(std::atan2(f.x, f.z)) : target;
  // Wraps the difference into -180 up to 180 so the turn goes the short way. From -170 to 170: 340
  // + 540 = 880, the remainder is 160, less 180 gives -20. The 540 keeps fmod's argument positive.
  const float delta = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
  const float yaw = current + std::clamp(delta, -maxStep, maxStep);
  t.SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace

// On failure _crowd is null and _members stays empty. Join, SetBlocker and Update test for the
// null; Release and RemoveBlocker simply find no members.
NavCrowd::NavCrowd(NavTileMesh& mesh, NavWorkers& workers) : _mesh(mesh), _workers(workers), _step(mesh, workers.lanes()) {
  _crowd = MakeCrowd(kInitialCapacity, mesh);
  if (!_crowd || !_step.ready()) {
    _crowd.reset();
    Debug::LogError("Navigation: the crowd of a surface could not be set up (out of memory); its agents stay off the mesh");
    return;
  }
  _members.resize(kInitialCapacity);
}

// Only the agents' links back are cleared; the slots themselves go with the crowd.
NavCrowd::~NavCrowd() {
  for (Member& m : _members) {
    if (!m.agent) continue;
    m.agent->_crowd = nullptr;
    m.agent->_crowdIndex = -1;
  }
}

// The reach is kept to one radius and half a height, far tighter than for a destination, because
// this decides whether the agent stands on the mesh at all.
std::optional<NavPoint> NavCrowd::Locate(const glm::vec3& position) const {
  const NavBuildSettings& s = _mesh.settings();
  return _mesh.FindNearest(position, s.agentRadius, 0.5f * s.agentHeight);
}

// Needs a crowd; both callers check first. Returns the slot with a blank member for the caller to
// fill in, or -1 when the crowd is full and cannot grow.
int NavCrowd::Add(const NavPoint& at, const dtCrowdAgentParams& params) {
  int index = _crowd->addAgent(&at.position.x, &params);
  if (index < 0 && Grow()) index = _crowd->addAgent(&at.position.x, &params);
  if (index >= 0) _members[static_cast<size_t>(index)] = Member{};
  return index;
}

// A full crowd moves into one twice its size. Every slot is taken, so each member gets the same
// index in the new crowd and keeps walking as it did.
bool NavCrowd::Grow() {
  const int capacity = static_cast<int>(_members.size());
  // Doubling runs 512, 1024, 2048, 4096, 8192 and is refused after that.
  if (2 * capacity > kMaxCapacity) return false;
  CrowdPtr bigger = MakeCrowd(2 * capacity, _mesh);
  if (!bigger) return false;
  for (int i = 0; i < capacity; ++i) {
    const dtCrowdAgent* from = _crowd->getAgent(i);
    // Detour hands out the lowest free slot, so filling in order reproduces the indices. Any
    // mismatch gives up with the old crowd untouched, since `bigger` is swapped in only after the
    // loop.
    if (!from->active || bigger->addAgent(from->npos, &from->params) != i) return false;
    CopyWalk(*from, *bigger->getEditableAgent(i));
  }
  _crowd = std::move(bigger);
  _members.resize(static_cast<size_t>(2 * capacity));
  return true;
}

bool NavCrowd::Join(NavMeshAgent& agent, const NavPoint& at, const glm::vec3& velocity) {
  if (!_crowd) return false;  // reported when the crowd could not be set up
  const int index = Add(at, ParamsOf(agent, false, 0));
  if (index < 0) {
    Debug::LogError("NavMeshAgent '" + agent.name() + "' stays off the mesh: its surface already holds " +
                    std::to_string(_members.size()) + " agents and obstacles");
    return false;
  }
  // A new crowd agent starts at rest; this lets one carried over from another crowd keep its
  // speed.
  dtVcopy(_crowd->getEditableAgent(index)->vel, &velocity.x);
  Member& m = _members[static_cast<size_t>(index)];
  m.agent = &agent;
  // The object's own position, not the point on the mesh: the gap between them would otherwise
  // read as an outside move at the next Update. WriteBack closes the gap after the first step.
  m.written = agent.transform().position();
  agent._crowd = this;
  agent._crowdIndex = index;
  // Must follow the index assignment, because RequestDestination finds the member through it.
  if (agent._hasDestination && !RequestDestination(agent)) m.path = Path::Failed;
  return true;
}

void NavCrowd::Leave(NavMeshAgent& agent) {
  // Does nothing for an agent that is in no crowd or in another one.
  if (agent._crowd != this) return;
  _crowd->removeAgent(agent._crowdIndex);
  _members[static_cast<size_t>(agent._crowdIndex)] = Member{};
  agent._crowd = nullptr;
  agent._crowdIndex = -1;
}

std::vector<NavCrowd::Carried> NavCrowd::Release() {
  std::vector<Carried> carried;
  for (Member& m : _members) {
    if (!m.agent) continue;
    NavMeshAgent& agent = *m.agent;
    // The velocity is read through the agent's index, so it has to be taken before Leave clears
    // it. Leave blanks the slot in place, which keeps the loop over _members valid.
    carried.push_back(Carried{&agent, Velocity(agent)});
    Leave(agent);
  }
  return carried;
}

// Returns false, with the current path left as it was, when no mesh lies within reach of the
// destination.
bool NavCrowd::RequestDestination(NavMeshAgent& agent) {
  const std::optional<NavPoint> target = _mesh.FindNearest(agent._destination, kDestinationReach, _mesh.settings().agentHeight);
  if (!target) return false;
  Member& m = _members[static_cast<size_t>(agent._crowdIndex)];
  if (m.path == Path::Valid && MoveTarget(agent._crowdIndex, *target)) {
    m.arrived = false;
    return true;
  }
  _crowd->requestMoveTarget(agent._crowdIndex, target->ref, &target->position.x);
  // A member that already had a valid path keeps that status while the new search runs, so HasPath
  // does not flicker on every new destination.
  if (m.path != Path::Valid) m.path = Path::Pending;
  m.arrived = false;
  return true;
}

// A target that moved a little, in a straight line over the mesh from the old one, slides the
// path's end there (across polygons too) instead of searching again: a chaser re-aimed every
// few frames keeps one path instead of restarting it whenever its quarry crosses a polygon edge.
bool NavCrowd::MoveTarget(int index, const NavPoint& target) {
  dtCrowdAgent* ag = _crowd->getEditableAgent(index);
  // Sliding needs a finished path that truly ends at its target: no search under way, no replan
  // wanted, not a partial path.
  if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->targetReplan || ag->partial) return false;
  if (ag->corridor.getLastPoly() != ag->targetRef) return false;
  const float* wanted = &target.position.x;
  if (dtVdist2DSqr(ag->targetPos, wanted) > kSlideReach * kSlideReach) return false;
  // The slide stops at walls, so it counts only if it ended on the wanted polygon and spot. On
  // failure the path's end may already have moved; the full request that RequestDestination then
  // makes replaces it.
  if (!ag->corridor.moveTargetPosition(wanted, &_mesh.query(), _crowd->getFilter(ag->params.queryFilterType)) ||
      ag->corridor.getLastPoly() != target.ref || dtVdist2DSqr(ag->corridor.getTarget(), wanted) > kOutsideMove * kOutsideMove)
    return false;
  // The crowd's target must move along with the corridor's end, or the next slide and the step's
  // path check would see the two disagree.
  ag->targetRef = target.ref;
  dtVcopy(ag->targetPos, wanted);
  return true;
}

void NavCrowd::ResetDestination(NavMeshAgent& agent) {
  _crowd->resetMoveTarget(agent._crowdIndex);
  Member& m = _members[static_cast<size_t>(agent._crowdIndex)];
  m.path = Path::None;
  m.arrived = false;
}

// Reads the member's `arrived` and `tier`, so callers update those first.
void NavCrowd::ParametersChanged(NavMeshAgent& agent) {
  const Member& m = _members[static_cast<size_t>(agent._crowdIndex)];
  const dtCrowdAgentParams params = ParamsOf(agent, agent.isStopped() || m.arrived, m.tier);
  _crowd->updateAgentParameters(agent._crowdIndex, &params);
}

dtCrowdAgentParams NavCrowd::ParamsOf(const NavMeshAgent& agent, bool halted, unsigned char tier) const {
  dtCrowdAgentParams p{};
  // The floor keeps the step from dividing by zero: it slows agents over a distance of two radii
  // and weighs separation by the query range.
  p.radius = std::max(agent.radius(), 0.01f);
  p.height = std::max(agent.height(), 0.01f);
  p.maxAcceleration = agent.acceleration();
  // Halting works through a top speed of zero: the agent brakes at its normal acceleration and
  // keeps its path, ready to go on.
  p.maxSpeed = halted ? 0.0f : agent.speed();
  p.collisionQueryRange = p.radius * kTiers[tier].queryRange;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = kTiers[tier].sampled ? kSteering : kSteering & ~DT_CROWD_OBSTACLE_AVOIDANCE;
  // Selects the settings stored by MakeCrowd and also sets how often the step looks for shortcuts.
  p.obstacleAvoidanceType = tier;
  return p;
}

glm::vec3 NavCrowd::Velocity(const NavMeshAgent& agent) const { return Vec(_crowd->getAgent(agent._crowdIndex)->vel); }

// Sums the legs through the corners known from the last step, then adds a straight line to the
// target if they stop short of it. Legs of 3 and 4 with a target 5 beyond give 12, a low estimate
// when the rest of the path bends. Without a valid path it is infinity, so no stopping distance is
// met.
float NavCrowd::RemainingDistance(const NavMeshAgent& agent) const {
  if (!HasPath(agent)) return std::numeric_limits<float>::infinity();
  const dtCrowdAgent* ag = _crowd->getAgent(agent._crowdIndex);
  glm::vec3 from = Vec(ag->npos);
  float distance = 0.0f;
  for (int i = 0; i < ag->ncorners; ++i) {
    const glm::vec3 corner = Vec(&ag->cornerVerts[i * 3]);
    distance += glm::distance(from, corner);
    from = corner;
  }
  const bool reachesEnd = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
  if (!reachesEnd) distance += glm::distance(from, Vec(ag->corridor.getTarget()));
  return distance;
}

bool NavCrowd::HasPath(const NavMeshAgent& agent) const {
  return _members[static_cast<size_t>(agent._crowdIndex)].path == Path::Valid;
}

bool NavCrowd::PathPending(const NavMeshAgent& agent) const {
  return _members[static_cast<size_t>(agent._crowdIndex)].path == Path::Pending;
}

void NavCrowd::Teleport(int index, const NavPoint& at) {
  dtCrowdAgent* ag = _crowd->getEditableAgent(index);
  ag->corridor.reset(at.ref, &at.position.x);
  ag->boundary.reset();
  ag->partial = false;
  ag->topologyOptTime = 0.0f;
  ag->targetReplanTime = 0.0f;
  ag->nneis = 0;
  ag->ncorners = 0;
  ag->desiredSpeed = 0.0f;
  dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
  dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
  dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
  dtVcopy(ag->npos, &at.position.x);
  ag->state = DT_CROWDAGENT_STATE_WALKING;
  NavMeshAgent* agent = _members[static_cast<size_t>(index)].agent;
  if (agent && agent->_hasDestination && RequestDestination(*agent)) return;
  _crowd->resetMoveTarget(index);
}

// Keys must not be 0, the value that agents' slots and free slots hold.
int NavCrowd::FindBlocker(uint64_t key) const {
  for (size_t i = 0; i < _members.size(); ++i)
    if (_members[i].blocker == key) return static_cast<int>(i);
  return -1;
}

void NavCrowd::SetBlocker(uint64_t key, const glm::vec3& center, float radius, float height) {
  if (!_crowd) return;
  const int index = FindBlocker(key);
  // The mesh is searched from the obstacle's foot: a center at height 1 with a height of 2 gives
  // 0.
  const glm::vec3 base = center - glm::vec3(0.0f, 0.5f * height, 0.0f);
  const std::optional<NavPoint> at = _mesh.FindNearest(base, radius, _mesh.settings().agentClimb + 0.5f * height);
  if (!at) {
    RemoveBlocker(key);
    return;
  }
  if (index >= 0) {
    // An obstacle set again in the same place is left alone, as Teleport would throw away its
    // surroundings for nothing.
    if (glm::distance(Vec(_crowd->getAgent(index)->npos), at->position) > kOutsideMove) Teleport(index, *at);
    return;
  }
  dtCrowdAgentParams params{};
  params.radius = std::max(radius, 0.01f);
  params.height = std::max(height, 0.01f);
  params.collisionQueryRange = params.radius;
  params.pathOptimizationRange = params.radius;
  const int added = Add(*at, params);
  if (added >= 0) _members[static_cast<size_t>(added)].blocker = key;
}

void NavCrowd::RemoveBlocker(uint64_t key) {
  const int index = FindBlocker(key);
  if (index < 0) return;
  _crowd->removeAgent(index);
  _members[static_cast<size_t>(index)] = Member{};
}

void NavCrowd::FollowOutsideMoves() {
  std::vector<NavMeshAgent*> lost;
  for (size_t i = 0; i < _members.size(); ++i) {
    Member& m = _members[i];
    if (!m.agent) continue;
    const glm::vec3 position = m.agent->transform().position();
    if (glm::distance(position, m.written) <= kOutsideMove) continue;
    // Recorded before anything else, because Update may stop right after this pass when time
    // stands still; the same move would then be handled again every frame.
    m.written = position;
    if (const std::optional<NavPoint> at = Locate(position)) {
      Teleport(static_cast<int>(i), *at);
    } else {
      lost.push_back(m.agent);
    }
  }
  // These agents stand off the mesh now; they leave, and their objects stay where they were put.
  for (NavMeshAgent* agent : lost) Leave(*agent);
}

void NavCrowd::WriteBack(int index, float dt) {
  const dtCrowdAgent* ag = _crowd->getAgent(index);
  Member& m = _members[static_cast<size_t>(index)];
  Transform& t = m.agent->transform();
  t.SetPosition(Vec(ag->npos));
  // Read back instead of copied from the crowd, so the next comparison is against what the
  // transform really reports.
  m.written = t.position();
  // At 120 degrees a second and a step of 0.02 seconds the turn is at most 2.4 degrees.
  Turn(t, Vec(ag->vel), m.agent->angularSpeed() * dt);
}

void NavCrowd::TrackPath(int index) {
  const dtCrowdAgent* ag = _crowd->getAgent(index);
  Member& m = _members[static_cast<size_t>(index)];
  switch (ag->targetState) {
    case DT_CROWDAGENT_TARGET_NONE:
    case DT_CROWDAGENT_TARGET_VELOCITY: m.path = Path::None; break;
    case DT_CROWDAGENT_TARGET_FAILED: m.path = Path::Failed; break;
    case DT_CROWDAGENT_TARGET_VALID: m.path = Path::Valid; break;
    default: if (m.path != Path::Valid) m.path = Path::Pending;  // replanning keeps the path it follows
  }
  NavMeshAgent& agent = *m.agent;
  // Agents keep their radius off the mesh edge, where a path to an unreachable point ends.
  const float reach = std::max(agent.stoppingDistance(), ag->partial ? std::max(agent.radius(), kArrival) : kArrival);
  // m.path has to be set by now, since RemainingDistance reads it. Arrival is judged anew each
  // step, so an agent pushed out of reach walks again.
  m.arrived = m.path == Path::Valid && RemainingDistance(agent) <= reach;
  const bool halted = agent.isStopped() || m.arrived;
  // The crowd's copy of the parameters is rewritten only when the speed it should have differs
  // from the one it has.
  if (ag->params.maxSpeed != (halted ? 0.0f : agent.speed())) ParametersChanged(agent);
}

void NavCrowd::SetTiers(const std::optional<glm::vec3>& focus) {
  for (size_t i = 0; i < _members.size(); ++i) {
    Member& m = _members[i];
    if (!m.agent) continue;
    // Without a focus everyone gets tier 0. Parameters are passed on only when the tier changes.
    const unsigned char tier = focus ? TierAt(_crowd->getAgent(static_cast<int>(i))->npos, *focus) : 0;
    if (tier == m.tier) continue;
    m.tier = tier;
    ParametersChanged(*m.agent);
  }
}

void NavCrowd::Update(float dt, const std::optional<glm::vec3>& focus) {
  if (!_crowd) return;
  // Comes before the time check, so objects moved while time stands still are followed too.
  FollowOutsideMoves();
  if (dt <= 0.0f) return;
  // Before the step, which reads the query range and steering flags that a new tier changes.
  SetTiers(focus);
  _step.Run(*_crowd, dt, _workers);
  std::vector<NavMeshAgent*> lost;
  for (size_t i = 0; i < _members.size(); ++i) {
    if (!_members[i].agent) continue;
    const int index = static_cast<int>(i);
    // The step found no mesh near this agent. Its position is not written back; it leaves once the
    // loop is done.
    if (_crowd->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
      lost.push_back(_members[i].agent);
      continue;
    }
    WriteBack(index, dt);
    TrackPath(index);
  }
  for (NavMeshAgent* agent : lost) Leave(*agent);
}

bool NavCrowd::SharesWork() const {
  const auto active = std::count_if(_members.begin(), _members.end(), [](const Member& m) { return m.agent || m.blocker; });
  return NavCrowdStep::SharesWork(static_cast<size_t>(active));
}

size_t NavCrowd::AgentCount() const {
  return static_cast<size_t>(std::count_if(_members.begin(), _members.end(), [](const Member& m) { return m.agent; }));
}
