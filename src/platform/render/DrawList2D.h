#pragma once
// Textured, coloured 2D triangles in screen pixels (origin bottom-left, y up), drawn over the
// 3D scene in order. The UI canvas fills one each frame; the renderer draws it.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

class Texture;

struct Vertex2D {
  glm::vec2 position;
  glm::vec2 uv;  // (0, 0) is the texture's first pixel row (its top-left), (1, 1) the last
  glm::vec4 color;
};

struct DrawCommand2D {
  const Texture* texture = nullptr;  // null: plain colour
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool alphaTexture = false;  // the texture's alpha channel is coverage (glyphs)
};

struct DrawList2D {
  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCommand2D> commands;
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};
