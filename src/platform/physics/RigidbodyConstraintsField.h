/*
 * Compiles the JSON form of a body's constraints into a single bit mask. A lone value is treated
 * as a list of one, each item goes through Flag, and the results are OR-ed, so names and numeric
 * masks may be mixed in one list. The first item Flag rejects ends the compile with an error and
 * no applier.
 */
#pragma once
// How data files write a body's constraints: one flag name ("FreezeRotation"), a list of them
// (["FreezePositionY", "FreezeRotation"]) or the bit mask as a number.
#include <optional>
#include <string_view>
#include <utility>

#include "platform/assets/FieldCodec.h"
#include "platform/physics/RigidbodyConstraints.h"

template <>
struct FieldCodec<RigidbodyConstraints> {
  static std::optional<Applier<RigidbodyConstraints>> Compile(const nlohmann::json& v, CompileContext& c) {
    const nlohmann::json items = v.is_array() ? v : nlohmann::json::array({v});
    // An empty list never enters the loop and compiles to a mask of 0. Repeated flags are
    // harmless, since OR-ing the same bits again changes nothing.
    uint32_t bits = 0;
    for (const nlohmann::json& item : items) {
      const std::optional<uint32_t> flag = Flag(item);
      if (!flag) {
        c.Error("expected None, FreezePositionX/Y/Z, FreezeRotationX/Y/Z, FreezePosition, FreezeRotation, "
                "FreezeAll or a list of them but got " + FieldCodecs::Describe(item));
        return std::nullopt;
      }
      bits |= *flag;
    }
    return FieldCodecs::Assign(static_cast<RigidbodyConstraints>(bits));
  }
  static void Copy(const RigidbodyConstraints& f, RigidbodyConstraints& t, const CloneMap& m) {
    FieldCodecs::CopyValue(f, t, m);
  }

 private:
  static std::optional<uint32_t> Flag(const nlohmann::json& item) {
    using R = RigidbodyConstraints;
    static constexpr std::pair<R, std::string_view> kNames[] = {
        {R::None, "None"},
        {R::FreezePositionX, "FreezePositionX"},
        {R::FreezePositionY, "FreezePositionY"},
        {R::FreezePositionZ, "FreezePositionZ"},
        {R::FreezeRotationX, "FreezeRotationX"},
        {R::FreezeRotationY, "FreezeRotationY"},
        {R::FreezeRotationZ, "FreezeRotationZ"},
        {R::FreezePosition, "FreezePosition"},
        {R::FreezeRotation, "FreezeRotation"},
        {R::FreezeAll, "FreezeAll"}};
    const auto all = static_cast<uint32_t>(R::FreezeAll);
    // The test runs in 64 bits so that a large number is refused instead of being cut down to a
    // valid mask: 4294967296 has only bit 32 set, which a 32-bit cast would turn into 0. Negative
    // and fractional numbers are not unsigned in nlohmann, so they fall through and are refused as
    // non-strings.
    if (item.is_number_unsigned() && (item.get<uint64_t>() & ~static_cast<uint64_t>(all)) == 0) {
      return static_cast<uint32_t>(item.get<uint64_t>());
    }
    if (!item.is_string()) return std::nullopt;
    for (const auto& [value, name] : kNames) {
      if (item.get<std::string>() == name) return static_cast<uint32_t>(value);
    }
    return std::nullopt;
  }
};
