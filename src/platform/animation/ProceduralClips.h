#pragma once
// The built-in clips, named "<rig>/<clip>":
//   Human/Idle, Human/Walk, Human/Run, Human/Appear, Human/Clear, Human/Dying pose the joints
//   Hips, Spine, Head, ArmL, ArmR, LegL, LegR of a figure (limbs swing about their local X);
//   Hand/Idle, Hand/Touch, Hand/SwipeLeft, Hand/SwipeRight move and scale a UI hand named Hand.
#include <string_view>

#include "platform/animation/AnimationClip.h"

namespace ProceduralClips {

// The clip of that name, or null.
const AnimationClip* Find(std::string_view name);

}  // namespace ProceduralClips
