#pragma once
// One-line edits and measures of scene nodes.
#include "platform/core/Transform.h"

namespace Quillbase::Extensions {

// Replace one component of the local position, keeping the other two.
void ModifyLocalPositionX(Transform& node, float x);
void ModifyLocalPositionY(Transform& node, float y);
// Distance between the two nodes' world positions.
float Distance(const Transform& node, const Transform& other);

}  // namespace Quillbase::Extensions
