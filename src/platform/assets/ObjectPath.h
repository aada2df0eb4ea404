#pragma once
// A reference written in data: "@A/B" names an object by its path from the prefab root ("@" is
// the root itself), "@A/B:Type" a component on it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ObjectPath {
  std::vector<std::string> segments;
  std::string typeName;  // empty: the object (or the first component of the field's type)

  static std::optional<ObjectPath> Parse(std::string_view text);
  std::string ToString() const;
};
