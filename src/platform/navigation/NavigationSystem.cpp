/*
 * Ties surfaces, agents and obstacles together: each surface has a record with its mesh and the
 * crowd that steps on it, while agents and obstacles are listed apart from any surface. Each
 * AfterUpdate brings obstacles into the meshes and crowds, flushes the meshes and then steps the
 * live crowds. Agents join a crowd when they are added or warped, or when a surface is built or
 * goes live, and those that find no mesh stay listed for a later surface.
 */
#include "platform/navigation/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavTileMesh.h"
#include "platform/navigation/NavTileStore.h"
#include "platform/navigation/NavWorkers.h"

namespace {

NavigationSystem* g_current = nullptr;

constexpr float kRecarveMove = 0.1f;    // how far an obstacle moves before it carves again
constexpr float kRecarveTurn = 0.02f;   // radians

// The obstacle's volume in world space. A box that is not upright carves its upright bounds.
NavCarve CarveOf(const NavMeshObstacle& obstacle) {
  const Transform& t = obstacle.transform();
  // A mirrored object has a negative scale, which would otherwise give negative extents.
  const glm::vec3 scale = glm::abs(t.lossyScale());
  NavCarve carve;
  carve.center = t.TransformPoint(obstacle.center());
  if (obstacle.shape() == NavMeshObstacleShape::Cylinder) {
    carve.kind = NavCarve::Kind::Cylinder;
    // The wider of the two horizontal scales, so a stretched cylinder is covered whole: radius 0.5
    // under scale (2, 1, 3) carves 1.5. Rotation is ignored for cylinders.
    const float radius = obstacle.radius() * std::max(scale.x, scale.z);
    carve.halfExtents = glm::vec3(radius, 0.5f * obstacle.height() * scale.y, radius);
    return carve;
  }
  const glm::quat rotation = t.rotation();
  const glm::vec3 half = 0.5f * obstacle.size() * scale;
  const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
  // Allows a tilt of about 2.5 degrees. A box turned upside down has up.y near -1 and takes the
  // bounds below instead.
  if (up.y > 0.999f) {
    const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    carve.kind = NavCarve::Kind::YawedBox;
    carve.halfExtents = half;
    // Yaw 0 faces +z and a quarter turn faces +x, hence x before z.
    carve.yaw = std::atan2(forward.x, forward.z);
    return carve;
  }
  const glm::mat3 m = glm::mat3_cast(rotation);
  carve.kind = NavCarve::Kind::Box;
  // Each world axis sums what the three rotated half-edges reach along it. Half extents (2, 0.5,
  // 1) rolled 90 degrees about z become (0.5, 2, 1).
  for (int axis = 0; axis < 3; ++axis)
    carve.halfExtents[axis] = std::abs(m[0][axis]) * half.x + std::abs(m[1][axis]) * half.y + std::abs(m[2][axis]) * half.z;
  return carve;
}

bool Moved(const NavCarve& from, const NavCarve& to) {
  // Wraps the difference into half a turn either way, so going from 3.14 to -3.14 counts as about
  // 0.003 radians and not 6.28.
  const float turn = std::abs(std::remainder(to.yaw - from.yaw, 2.0f * glm::pi<float>()));
  return from.kind != to.kind || glm::distance(from.center, to.center) > kRecarveMove ||
         glm::distance(from.halfExtents, to.halfExtents) > 0.01f || turn > kRecarveTurn;
}

// Agents steer around a non-carving obstacle as around an agent this wide.
float BlockingRadius(const NavCarve& carve) {
  // For a box, the circle through the corners of its footprint: half extents 3 and 4 give 5.
  return carve.kind == NavCarve::Kind::Cylinder ? carve.halfExtents.x : std::hypot(carve.halfExtents.x, carve.halfExtents.z);
}

}  // namespace

// The system that was current until now is remembered before this one takes its place, and the
// destructor puts it back if this one is still current.
NavigationSystem::NavigationSystem(Runtime& runtime, unsigned workerLanes)
    : _runtime(runtime),
      _workers(std::make_unique<NavWorkers>(workerLanes)),
      _tileStore(std::make_unique<NavTileStore>()),
      _previous(g_current) {
  g_current = this;
  _runtime.AddSystem(*this);
}

// Dropping the crowds leaves every agent off the mesh, so none points into this system afterwards.
NavigationSystem::~NavigationSystem() {
  _runtime.RemoveSystem(*this);
  if (g_current == this) g_current = _previous;
}

NavigationSystem* NavigationSystem::Current() { return g_current; }

std::optional<glm::vec3> NavigationSystem::SamplePosition(const glm::vec3& point, float maxDistance) const {
  std::optional<glm::vec3> best;
  for (const Surface& record : _surfaces) {
    if (!record.live || !record.mesh) continue;
    const std::optional<NavPoint> hit = record.mesh->FindNearest(point, maxDistance, maxDistance);
    // Measured again in a straight line, so a hit that FindNearest accepts but that lies beyond
    // maxDistance is dropped.
    if (!hit || glm::distance(hit->position, point) > maxDistance) continue;
    if (!best || glm::distance(hit->position, point) < glm::distance(*best, point)) best = hit->position;
  }
  return best;
}

std::vector<std::vector<glm::vec3>> NavigationSystem::MeshPolygons() const {
  std::vector<std::vector<glm::vec3>> polygons;
  for (const Surface& record : _surfaces) {
    if (!record.live || !record.mesh) continue;
    std::vector<std::vector<glm::vec3>> mesh = record.mesh->Polygons();
    polygons.insert(polygons.end(), std::make_move_iterator(mesh.begin()), std::make_move_iterator(mesh.end()));
  }
  return polygons;
}

size_t NavigationSystem::AgentCount(const NavMeshSurface& surface) const {
  const Surface* record = Find(surface);
  return record && record->crowd ? record->crowd->AgentCount() : 0;
}

void NavigationSystem::AfterUpdate() {
  // The helpers come out of their sleep while the obstacles and meshes are brought up to date.
  if (std::any_of(_surfaces.begin(), _surfaces.end(), [](const Surface& r) { return r.live && r.crowd && r.crowd->SharesWork(); }))
    _workers->WakeUp();
  // The order matters: obstacles change the meshes, Flush follows so that the changes are in, and
  // only then do the crowds step. Meshes of surfaces that are not live are flushed too, though
  // their crowds stand still.
  SyncObstacles();
  for (Surface& record : _surfaces)
    if (record.mesh) record.mesh->Flush();
  const float dt = _runtime.clock().deltaTime();
  const std::optional<glm::vec3> focus = _focus ? std::optional<glm::vec3>(_focus->position()) : std::nullopt;
  for (Surface& record : _surfaces)
    if (record.live && record.crowd) record.crowd->Update(dt, focus);
  // Otherwise the helpers would go on spinning until their count runs out.
  _workers->Rest();
}

// --- surfaces ---

NavigationSystem::Surface* NavigationSystem::Find(const NavMeshSurface& surface) {
  const auto it = std::find_if(_surfaces.begin(), _surfaces.end(), [&](const Surface& r) { return r.surface == &surface; });
  return it == _surfaces.end() ? nullptr : &*it;
}

const NavigationSystem::Surface* NavigationSystem::Find(const NavMeshSurface& surface) const {
  return const_cast<NavigationSystem*>(this)->Find(surface);
}

bool NavigationSystem::HasMesh(const NavMeshSurface& surface) const {
  const Surface* record = Find(surface);
  return record && record->mesh;
}

// Everything that can fail comes before the record is touched, so a false return leaves the
// surface's earlier mesh and crowd in use. Finding no boxes is only warned about, and the build
// goes on.
bool NavigationSystem::BuildSurface(NavMeshSurface& surface) {
  const std::string& name = surface.name();
  const std::optional<NavBuildSettings> settings = NavBuildSettings::ForAgent(
      name, surface.agentRadius(), surface.agentHeight(), surface.agentClimb(), surface.agentMaxSlope());
  if (!settings) return false;
  const std::vector<NavBox> boxes = NavGeometry(surface.gameObject());
  if (boxes.empty()) Debug::LogWarning("NavMeshSurface '" + name + "' found no ground under it; its mesh is empty");
  std::optional<NavTileSet> tiles = NavTileSet::Build(name, *settings, boxes, _tileStore.get());
  if (!tiles) return false;
  std::unique_ptr<NavTileMesh> mesh = NavTileMesh::Create(name, std::move(*tiles));
  if (!mesh) return false;
  Surface* record = Find(surface);
  // SyncObstacle skips an obstacle that has not moved since it was carved, so a new mesh must be
  // given the existing carves here or it would lack them. Blockers need no such step, as they are
  // set again every frame.
  for (const Obstacle& o : _obstacles)
    if (o.carved) mesh->Carve(o.obstacle->GetInstanceID(), *o.carved);
  mesh->Flush();
  if (!record) record = &_surfaces.emplace_back(Surface{&surface, surface.isActiveAndEnabled(), nullptr, nullptr});
  // Takes the agents and their velocities out of the old crowd, to be joined to the new one below.
  const std::vector<NavCrowd::Carried> carried = record->crowd ? record->crowd->Release() : std::vector<NavCrowd::Carried>{};
  record->crowd.reset();  // before the mesh it steps on
  record->mesh = std::move(mesh);
  record->crowd = std::make_unique<NavCrowd>(*record->mesh, *_workers);
  for (const NavCrowd::Carried& c : carried) {
    // Standing agents are found again where they stand; the others stay put, off the mesh.
    if (const std::optional<NavPoint> at = record->crowd->Locate(c.agent->transform().position()))
      record->crowd->Join(*c.agent, *at, c.velocity);
  }
  if (record->live) PlaceStrays(*record);
  return true;
}

// Destroys the surface's mesh and crowd with its record. Its agents stay in _agents, so another
// surface can take them up.
void NavigationSystem::RemoveSurface(const NavMeshSurface& surface) {
  const auto it = std::find_if(_surfaces.begin(), _surfaces.end(), [&](const Surface& r) { return r.surface == &surface; });
  if (it != _surfaces.end()) _surfaces.erase(it);
}

void NavigationSystem::SetSurfaceLive(NavMeshSurface& surface, bool live) {
  Surface* record = Find(surface);
  if (!record || record->live == live) return;
  record->live = live;
  // The mesh and the emptied crowd are kept, and carves still reach the mesh, so going live again
  // needs no build. The released velocities are dropped.
  if (!live && record->crowd) record->crowd->Release();
  if (live) PlaceStrays(*record);
}

// Enabled agents off every mesh try the one that just appeared or changed.
void NavigationSystem::PlaceStrays(Surface& record) {
  if (!record.crowd) return;
  for (NavMeshAgent* agent : _agents) {
    if (agent->isOnNavMesh()) continue;
    if (const std::optional<NavPoint> at = record.crowd->Locate(agent->transform().position()))
      record.crowd->Join(*agent, *at);
  }
}

// --- agents ---

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
  if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) _agents.push_back(&agent);
  if (!agent.isOnNavMesh()) Place(agent, agent.transform().position());
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
  std::erase(_agents, &agent);
  if (agent._crowd) agent._crowd->Leave(agent);
}

// The first live surface that can locate the position wins, even if a later one is nearer, and a
// failed Join is not retried on another.
bool NavigationSystem::Place(NavMeshAgent& agent, const glm::vec3& position) {
  for (Surface& record : _surfaces) {
    if (!record.live || !record.crowd) continue;
    if (const std::optional<NavPoint> at = record.crowd->Locate(position)) return record.crowd->Join(agent, *at);
  }
  return false;
}

bool NavigationSystem::Warp(NavMeshAgent& agent, const glm::vec3& position) {
  if (std::find(_agents.begin(), _agents.end(), &agent) == _agents.end()) return false;
  for (Surface& record : _surfaces) {
    if (!record.live || !record.crowd) continue;
    const std::optional<NavPoint> at = record.crowd->Locate(position);
    if (!at) continue;
    // Left only once a new place is found, so a warp to nowhere keeps the agent in its present
    // crowd and position.
    if (agent._crowd) agent._crowd->Leave(agent);
    agent.transform().SetPosition(at->position);
    return record.crowd->Join(agent, *at);
  }
  return false;
}

// --- obstacles ---

void NavigationSystem::AddObstacle(NavMeshObstacle& obstacle) {
  const bool known = std::any_of(_obstacles.begin(), _obstacles.end(), [&](const Obstacle& o) { return o.obstacle == &obstacle; });
  // Starts with nothing carved, so the next SyncObstacle treats it as new whatever its position.
  if (!known) _obstacles.push_back(Obstacle{&obstacle, nullptr});
}

void NavigationSystem::RemoveObstacle(NavMeshObstacle& obstacle) {
  const auto it = std::find_if(_obstacles.begin(), _obstacles.end(), [&](const Obstacle& o) { return o.obstacle == &obstacle; });
  if (it == _obstacles.end()) return;
  const uint64_t key = obstacle.GetInstanceID();
  // Clears both forms on every surface, live or not, since the obstacle may have been carving or
  // blocking.
  for (Surface& record : _surfaces) {
    if (record.mesh) record.mesh->Uncarve(key);
    if (record.crowd) record.crowd->RemoveBlocker(key);
  }
  _obstacles.erase(it);
}

void NavigationSystem::SyncObstacles() {
  for (Obstacle& record : _obstacles) SyncObstacle(record);
}

void NavigationSystem::SyncObstacle(Obstacle& record) {
  const uint64_t key = record.obstacle->GetInstanceID();
  const NavCarve shape = CarveOf(*record.obstacle);
  // An obstacle is either a hole in the meshes or a blocker in the crowds. Once it stops carving,
  // its holes are undone a single time and the blocker is refreshed each frame.
  if (!record.obstacle->carving()) {
    if (record.carved) {
      for (Surface& s : _surfaces)
        if (s.mesh) s.mesh->Uncarve(key);
      record.carved.reset();
    }
    for (Surface& s : _surfaces)
      if (s.live && s.crowd) s.crowd->SetBlocker(key, shape.center, BlockingRadius(shape), 2.0f * shape.halfExtents.y);
    return;
  }
  // Compared with the shape last carved, not last frame's, so slow drift adds up: at 0.04 a frame
  // the third frame reaches 0.12 and carves again.
  if (record.carved && !Moved(*record.carved, shape)) return;
  for (Surface& s : _surfaces) {
    // Removes what an earlier non-carving spell may have left, or agents would steer around a
    // blocker as well as the hole.
    if (s.crowd) s.crowd->RemoveBlocker(key);
    if (s.mesh) s.mesh->Carve(key, shape);
  }
  // Kept both as the reference for the next comparison and for BuildSurface to carve into new
  // meshes.
  record.carved = std::make_unique<NavCarve>(shape);
}
