#pragma once
// Internal to the navigation layer: the agents on one surface's mesh, kept in a dtCrowd and
// stepped together by NavCrowdStep, which steers them around each other. Obstacles that do not carve join as members that
// never move on their own, so agents steer around them as well.
#include <DetourCrowd.h>

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/navigation/NavCrowdStep.h"
#include "platform/navigation/NavTileMesh.h"

class NavMeshAgent;
class NavWorkers;

class NavCrowd {
 public:
  using CrowdPtr = std::unique_ptr<dtCrowd, void (*)(dtCrowd*)>;
  struct Carried {
    NavMeshAgent* agent;
    glm::vec3 velocity;
  };

  // Steps on `workers`, which outlive it.
  NavCrowd(NavTileMesh& mesh, NavWorkers& workers);
  ~NavCrowd();  // every agent in it is then off the mesh
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  NavTileMesh& mesh() { return _mesh; }
  // Where on this mesh an agent standing at `position` is, if it stands on it at all.
  std::optional<NavPoint> Locate(const glm::vec3& position) const;
  // Joins at `at` and heads for the agent's destination if it has one; false when full of agents
  // beyond what memory allows.
  bool Join(NavMeshAgent& agent, const NavPoint& at, const glm::vec3& velocity = glm::vec3(0.0f));
  void Leave(NavMeshAgent& agent);
  // Every agent leaves, with the velocity it had, to join another crowd.
  std::vector<Carried> Release();

  bool RequestDestination(NavMeshAgent& agent);
  void ResetDestination(NavMeshAgent& agent);
  void ParametersChanged(NavMeshAgent& agent);
  glm::vec3 Velocity(const NavMeshAgent& agent) const;
  float RemainingDistance(const NavMeshAgent& agent) const;
  bool HasPath(const NavMeshAgent& agent) const;
  bool PathPending(const NavMeshAgent& agent) const;

  // Places (or moves) the stand-in of an obstacle; it leaves when off the mesh.
  void SetBlocker(uint64_t key, const glm::vec3& center, float radius, float height);
  void RemoveBlocker(uint64_t key);

  // Follows objects moved from outside, steps the crowd, and writes positions and headings back.
  // Agents far from the focus (the player) steer with coarser avoidance; without one all steer finely.
  void Update(float dt, const std::optional<glm::vec3>& focus);
  size_t AgentCount() const;
  // Whether Update hands work to the helper threads (agents and obstacles' stand-ins together).
  bool SharesWork() const;

 private:
  enum class Path { None, Pending, Valid, Failed };
  struct Member {
    NavMeshAgent* agent = nullptr;  // null for an obstacle's stand-in or a free slot
    uint64_t blocker = 0;
    glm::vec3 written{0.0f};  // where the object was last put, to notice outside moves
    Path path = Path::None;
    bool arrived = false;  // within stopping distance: held still until the path moves on
    unsigned char tier = 0;  // avoidance quality, 0 the finest
  };

  int Add(const NavPoint& at, const dtCrowdAgentParams& params);
  bool Grow();
  bool MoveTarget(int index, const NavPoint& target);
  void SetTiers(const std::optional<glm::vec3>& focus);
  int FindBlocker(uint64_t key) const;
  void Teleport(int index, const NavPoint& at);
  void FollowOutsideMoves();
  void WriteBack(int index, float dt);
  void TrackPath(int index);
  dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, bool halted, unsigned char tier) const;

  NavTileMesh& _mesh;
  NavWorkers& _workers;
  NavCrowdStep _step;
  CrowdPtr _crowd{nullptr, dtFreeCrowd};
  std::vector<Member> _members;  // by crowd index
};
