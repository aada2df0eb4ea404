#pragma once
// How a surface looks: a colour, an optional main texture and named float properties. Loadable
// as a data asset, e.g. assets/Materials/Stages/Ground.json:
//   {"type": "Material", "_color": [0.5, 0.8, 0.4, 1], "_mainTexture": {"asset": "Textures/Grass"},
//    "_floats": {"_Amount": 0}}
// A loaded material is shared by every renderer that names it; Renderer::material() hands out a
// private copy when one renderer must differ.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "platform/assets/Asset.h"

class Texture;
template <class T>
class TypeBuilder;

class Material final : public ScriptableObject {
 public:
  // Float properties by name, as data files write them.
  struct Floats {
    std::map<std::string, float, std::less<>> values;
  };

  Material() = default;
  explicit Material(const glm::vec4& color) : _color(color) {}

  // A new material with the same values, named "<path> (Instance)".
  std::shared_ptr<Material> Clone() const;

  glm::vec4 color() const { return _color; }
  void SetColor(const glm::vec4& color) { _color = color; }
  const std::shared_ptr<Texture>& mainTexture() const { return _mainTexture; }
  void SetMainTexture(std::shared_ptr<Texture> texture) { _mainTexture = std::move(texture); }

  // The renderer's own property: how strongly the surface's edges glow (a rim light, 0 none).
  static constexpr std::string_view RimLight = "_RimLight";

  // Properties that were never set read as 0.
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  bool HasProperty(std::string_view name) const;
  // A stable number for a property name, so hot code can skip the name lookup.
  static int PropertyToID(std::string_view name);
  void SetFloat(int id, float value);
  float GetFloat(int id) const;

  static void Describe(TypeBuilder<Material>& t);

 private:
  glm::vec4 _color{1.0f};
  std::shared_ptr<Texture> _mainTexture;
  Floats _floats;
};
