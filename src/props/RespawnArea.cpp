/*
 * Teaches the field system to read and clone a RespawnArea::Rect, then describes the component
 * whose _areas list is made of them. Compile checks the JSON once and returns an applier that
 * fills in a Rect later. The specialization has to stand before Describe, which uses it.
 */
#include "props/RespawnArea.h"

#include "platform/assets/TypeRegistry.h"

using App::GameScene::Entities::RespawnArea;

template <>
struct FieldCodec<RespawnArea::Rect> {
  using Rect = RespawnArea::Rect;
  static std::optional<Applier<Rect>> Compile(const nlohmann::json& v, CompileContext& c) {
    // With only {"Size": 2} compilation stops here, so both lookups below find their key.
    if (!v.is_object() || !v.contains("Size") || !v.contains("Position")) {
      c.Error("expected {\"Size\": 2, \"Position\": \"@path\"} but got " + FieldCodecs::Describe(v));
      return std::nullopt;
    }
    bool known = true;
    for (const auto& [key, value] : v.items()) {
      if (key == "Size" || key == "Position") continue;
      c.At(key).Error("a respawn area has no field '" + key + "'");
      // Noted rather than returned, so one pass reports each unknown key as well as errors in the
      // two values.
      known = false;
    }
    CompileContext sizeAt = c.At("Size");
    auto size = FieldCodec<float>::Compile(v["Size"], sizeAt);
    CompileContext positionAt = c.At("Position");
    auto position = FieldCodec<Ref<Transform>>::Compile(v["Position"], positionAt);
    if (!known || !size || !position) return std::nullopt;
    return Applier<Rect>([size = std::move(*size), position = std::move(*position)](Rect& r, const ApplyContext& a) {
      size(r.Size, a);
      position(r.Position, a);
    });
  }
  static void Copy(const Rect& from, Rect& to, const CloneMap& map) {
    to.Size = from.Size;
    // Size is a plain value, but the reference goes through its own codec, which receives the
    // clone map.
    FieldCodec<Ref<Transform>>::Copy(from.Position, to.Position, map);
  }
};

namespace App::GameScene::Entities {

void RespawnArea::Start() { _index = 0; }

void RespawnArea::Respawn(const std::vector<Enemy*>& /*enemies*/) {}

void RespawnArea::Describe(TypeBuilder<RespawnArea>& t) {
  t.Field("_type", &RespawnArea::_type).Field("_areas", &RespawnArea::_areas);
}

}  // namespace App::GameScene::Entities
