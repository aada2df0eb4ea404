/*
 * Converts between the written form of a reference and its segments and type name.
 */
#include "platform/assets/ObjectPath.h"

std::optional<ObjectPath> ObjectPath::Parse(std::string_view text) {
  if (text.empty() || text.front() != '@') return std::nullopt;
  text.remove_prefix(1);
  ObjectPath path;
  if (const size_t colon = text.find(':'); colon != std::string_view::npos) {
    path.typeName = std::string(text.substr(colon + 1));
    text = text.substr(0, colon);
    // A colon promises a type, so "@A:" is refused.
    if (path.typeName.empty()) return std::nullopt;
  }
  // "@." is another spelling of "@": both leave no segments and mean the root.
  if (text == ".") text = {};
  while (!text.empty()) {
    const size_t slash = text.find('/');
    const std::string_view name = text.substr(0, slash);
    // Refuses empty names, as in "@/A" or "@A//B".
    if (name.empty()) return std::nullopt;
    path.segments.emplace_back(name);
    text = slash == std::string_view::npos ? std::string_view() : text.substr(slash + 1);
  }
  return path;
}

std::string ObjectPath::ToString() const {
  std::string out = "@";
  for (size_t i = 0; i < segments.size(); ++i) {
    if (i) out += '/';
    out += segments[i];
  }
  if (!typeName.empty()) out += ":" + typeName;
  return out;
}
