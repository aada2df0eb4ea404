#pragma once
// Shared procedural meshes, built once and never changed:
//   Box       unit cube centred on the origin (-0.5..0.5)
//   Sphere    radius 0.5, low-poly
//   Capsule   radius 0.5, height 2 along Y (hemispheres included)
//   Cylinder  radius 0.5, height 2 along Y, capped
//   Plane     10 x 10 on XZ facing +Y
//   Bag       a sack of radius about 0.5 with blend shapes 0..4 "Wobble0".."Wobble4" (a bulge each,
//             around the bag), 5 "Sag" (bottom droops) and 6 "Fill" (empty and flat at 0, round and
//             full at 100)
//   Hose      tube of radius 0.1 from z = 0 to z = 1 with blend shapes 0 "BulgeA" (first half
//             swells) and 1 "BulgeB" (second half swells)
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveType.h"

namespace Primitives {

std::shared_ptr<const Mesh> Get(PrimitiveType type);

}  // namespace Primitives
