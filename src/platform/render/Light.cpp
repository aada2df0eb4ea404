/*
 * Registers the light's colour and intensity as named fields of its type.
 */
#include "platform/render/Light.h"

#include "platform/assets/TypeRegistry.h"

void Light::Describe(TypeBuilder<Light>& t) {
  t.Field("_color", &Light::_color).Field("_intensity", &Light::_intensity);
}
