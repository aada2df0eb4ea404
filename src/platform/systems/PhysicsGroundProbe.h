#pragma once
// How blob shadows find the ground: a ray straight down through the current physics world. It
// stops on whatever solid lies below (the ground, a tower's top), never on a trigger.
#include "platform/render/BlobShadow.h"

GroundProbe PhysicsGroundProbe();
