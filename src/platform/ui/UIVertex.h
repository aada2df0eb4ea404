#pragma once
// One vertex of a UI graphic's mesh in the graphic's own space (canvas units, origin at its
// pivot). Meshes are triangle streams: three vertices per triangle, six per quad.
#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct UIVertex {
  glm::vec3 position{0.0f};
  glm::u8vec4 color{255, 255, 255, 255};
  glm::vec2 uv0{0.0f};  // (0, 0) is the texture's top-left texel
};

// A colour of 0..1 floats as 8-bit channels, out-of-range values clamped.
glm::u8vec4 ToColor32(const glm::vec4& color);
