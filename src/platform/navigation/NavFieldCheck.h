#pragma once
// Internal to the navigation layer: authored numbers are checked once, when their component
// wakes; a broken one is reported and replaced so that the agent or obstacle still works.
#include <string>
#include <string_view>

// `value` when finite and at least `min`; otherwise logs "<type> '<object>': <field> ..." and
// returns `fallback`.
float CheckedField(std::string_view type, const std::string& object, std::string_view field, float value, float min,
                   float fallback);
