#pragma once
// A line through points that can be cut at a fraction of its length (it draws a burning fuse).
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace Quillbase::Libs {

class PolyLine {
 public:
  // The points are copied: the line may outlive the buffer it was built from.
  explicit PolyLine(std::span<const glm::vec3> points);

  // The length from the first point up to each point; the first entry is 0.
  static std::vector<float> SetupSegmentInformation(std::span<const glm::vec3> points);

  // The leading part of the line up to normalizedPosition (meant to be 0..1) of its length: the
  // points passed, then the cut point. Above 1 the cut lies on the extension of the first segment.
  // A line of fewer than two points has nothing to cut and returns its points as they are.
  std::vector<glm::vec3> GetPolyLine(float normalizedPosition) const;

 private:
  std::vector<float> _segments;
  std::vector<glm::vec3> _points;
  float _length;
};

}  // namespace Quillbase::Libs
