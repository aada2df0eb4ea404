#pragma once
// The procedural meshes a renderer can show, by name in data files ("_mesh": "Capsule").
#include "platform/assets/EnumNames.h"

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Bag, Hose };

NOZZLE_ENUM_NAMES(PrimitiveType, {PrimitiveType::Box, "Box"}, {PrimitiveType::Sphere, "Sphere"},
                  {PrimitiveType::Capsule, "Capsule"}, {PrimitiveType::Cylinder, "Cylinder"},
                  {PrimitiveType::Plane, "Plane"}, {PrimitiveType::Bag, "Bag"}, {PrimitiveType::Hose, "Hose"});
