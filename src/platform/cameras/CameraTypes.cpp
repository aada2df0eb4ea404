/*
 * Registers both camera components with the shared TypeRegistry, under the names by which they are
 * looked up.
 */
#include "platform/cameras/CameraTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/cameras/CameraBrain.h"
#include "platform/cameras/VirtualCamera.h"

void RegisterCameraTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.Add<VirtualCamera>("VirtualCamera");
  registry.Add<CameraBrain>("CameraBrain");
}
