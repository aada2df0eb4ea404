/*
 * Passes a usable number through unchanged and swaps a broken one for the fallback.
 */
#include "platform/navigation/NavFieldCheck.h"

#include <cmath>

#include "platform/core/Debug.h"

float CheckedField(std::string_view type, const std::string& object, std::string_view field, float value, float min,
                   float fallback) {
  // The minimum itself passes, while NaN and either infinity fail even above it.
  if (std::isfinite(value) && value >= min) return value;
  Debug::LogError(std::string(type) + " '" + object + "': " + std::string(field) + " must be a number of at least " +
                  std::to_string(min) + ", not " + std::to_string(value) + "; " + std::to_string(fallback) + " is used");
  return fallback;
}
