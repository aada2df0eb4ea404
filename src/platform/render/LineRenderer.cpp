/*
 * Stores the points of a line and hands them out in world space. Both indexed accessors pass
 * through one range check, so a bad index ends in a log entry and not in an out-of-bounds access.
 * Points stay in the space they were given in; WorldPositions converts a copy.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

// A negative count empties the line; cast to size_t without the clamp, it would become an enormous
// size.
void LineRenderer::SetPositionCount(int count) { _positions.resize(static_cast<size_t>(std::max(0, count))); }

bool LineRenderer::InRange(int index, const char* operation) const {
  if (index >= 0 && index < positionCount()) return true;
  Debug::LogError(std::string(operation) + " on '" + name() + "': point " + std::to_string(index) +
                  " does not exist; the line has " + std::to_string(positionCount()));
  return false;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  return InRange(index, "LineRenderer.GetPosition") ? _positions[static_cast<size_t>(index)] : glm::vec3(0.0f);
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (InRange(index, "LineRenderer.SetPosition")) _positions[static_cast<size_t>(index)] = position;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
  if (_useWorldSpace) return _positions;
  const glm::mat4 toWorld = transform().localToWorldMatrix();
  std::vector<glm::vec3> world;
  world.reserve(_positions.size());
  // The w of 1 makes the matrix's translation apply, since these are points and not directions.
  for (const glm::vec3& p : _positions) world.emplace_back(toWorld * glm::vec4(p, 1.0f));
  return world;
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
  t.Field("_positions", &LineRenderer::_positions)
      .Field("_width", &LineRenderer::_width)
      .Field("_color", &LineRenderer::_color)
      .Field("_useWorldSpace", &LineRenderer::_useWorldSpace);
}
