#pragma once
// A condition an authored value must meet. Rules are declared where a value is described (a
// component field in its Describe, a settings key in its file's reader) and checked where the
// file is read, so play and --check-assets refuse exactly the same files.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

// What is wrong with the value, or nothing. A rule on a list field checks each number in it.
using ValueRule = std::function<std::optional<std::string>(const nlohmann::json& value)>;

namespace ValueRules {

// A finite number (as the float it is stored in).
ValueRule Finite();
// A finite number above 0 (as the float it is stored in).
ValueRule Positive();
// A finite number of at least `lowest`.
ValueRule AtLeast(double lowest);
// A finite number from `lowest` to `highest`.
ValueRule Between(double lowest, double highest);

}  // namespace ValueRules
