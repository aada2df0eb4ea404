/*
 * Cuts a line at a fraction of its length, using running distances computed once in the
 * constructor. GetPolyLine finds the first point at or beyond the wanted length and interpolates
 * within the segment that ends there.
 */
#include "foundation/PolyLine.h"

#include <algorithm>

#include "foundation/VectorExtensions.h"

namespace Quillbase::Libs {

PolyLine::PolyLine(std::span<const glm::vec3> points)
    : _segments(SetupSegmentInformation(points)),
      _points(points.begin(), points.end()),
      _length(Extensions::GetTotalLength(points)) {}

std::vector<float> PolyLine::SetupSegmentInformation(std::span<const glm::vec3> points) {
  std::vector<float> segments;
  segments.reserve(points.size());
  float total = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    if (i > 0) total += Extensions::Distance(points[i - 1], points[i]);
    segments.push_back(total);
  }
  return segments;
}

std::vector<glm::vec3> PolyLine::GetPolyLine(float normalizedPosition) const {
  if (_points.size() < 2) return _points;
  const float length = _length * normalizedPosition;
  const auto reached = std::find_if(_segments.begin(), _segments.end(),
                                    [length](float segment) { return segment >= length; });
  const auto reachedIndex = reached - _segments.begin();
  // With running distances 0, 3, 7 and position 0.5 the wanted length is 3.5, so k is 2: two
  // points are kept and the cut lies (3.5 - 3) / 4 = 0.125 along the second segment. An index of 0
  // is raised to 1 so that k - 1 exists.
  const size_t k = reached != _segments.end() && reachedIndex > 1 ? reachedIndex : 1;

  std::vector<glm::vec3> result(_points.begin(), _points.begin() + k);
  const glm::vec3& from = _points[k - 1];
  const float span = _segments[k] - _segments[k - 1];
  // Two coinciding points have no direction to cut along: the cut stays on them.
  const float along = span > 0.0f ? (length - _segments[k - 1]) / span : 0.0f;
  result.push_back(from + (_points[k] - from) * along);
  return result;
}

}  // namespace Quillbase::Libs
