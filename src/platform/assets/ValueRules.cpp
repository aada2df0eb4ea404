/*
 * Each public function gives EachNumber a test and the words for it, and gets back a rule that
 * owns both. Running the rule yields nothing on success, or "must be " and those words. The range
 * check sits in EachNumber, so a test only sees numbers that fit a float.
 */
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/assets/ValueRule.h"

namespace ValueRules {
namespace {

std::string Plain(double number) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", number);
  return text;
}

// A number's check, applied to the number or to each number of a list; other shapes are the
// field codec's to refuse.
ValueRule EachNumber(std::function<bool(double)> holds, std::string want) {
  return [holds = std::move(holds), want = std::move(want)](const nlohmann::json& value) -> std::optional<std::string> {
    const auto fails = [&](const nlohmann::json& n) {
      if (!n.is_number()) return false;
      const double v = n.get<double>();
      // Negating the whole test makes NaN fail, since it compares false; 1e39 is finite as a
      // double but above FLT_MAX, so it fails too.
      return !(std::fabs(v) <= FLT_MAX && holds(v));
    };
    bool wrong = fails(value);
    // An empty list passes.
    if (value.is_array()) {
      for (const nlohmann::json& item : value) wrong = wrong || fails(item);
    }
    if (!wrong) return std::nullopt;
    return "must be " + want;
  };
}

}  // namespace

ValueRule Finite() {
  return EachNumber([](double) { return true; }, "a finite number");
}

ValueRule Positive() {
  return EachNumber([](double v) { return v > 0.0; }, "a number above 0");
}

ValueRule AtLeast(double lowest) {
  return EachNumber([lowest](double v) { return v >= lowest; }, "a number of at least " + Plain(lowest));
}

ValueRule Between(double lowest, double highest) {
  return EachNumber([lowest, highest](double v) { return v >= lowest && v <= highest; },
                    "a number from " + Plain(lowest) + " to " + Plain(highest));
}

}  // namespace ValueRules
