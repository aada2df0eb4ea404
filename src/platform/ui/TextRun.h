#pragma once
// A stretch of text in one style, as the layout sees it.
#include <glm/vec4.hpp>
#include <string>

struct TextRun {
  struct Style {
    bool bold = false;
    bool italic = false;
    float size = 14.0f;
    glm::vec4 color{1.0f};
    friend bool operator==(const Style&, const Style&) = default;
  };
  std::u32string text;
  Style style;
};
