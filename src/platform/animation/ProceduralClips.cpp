#include "platform/animation/ProceduralClips.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;

enum HumanJoint { Hips, Spine, Head, ArmL, ArmR, LegL, LegR };
constexpr std::string_view kHumanJoints[] = {"Hips", "Spine", "Head", "ArmL", "ArmR", "LegL", "LegR"};
constexpr std::string_view kHandJoints[] = {"Hand"};

// One full sine cycle per `cycles` over the clip.
float Wave(float t, float cycles = 1.0f) { return std::sin(2.0f * kPi * cycles * t); }
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// A limb pointing down swings forward for a negative angle about X. Legs and arms move in
// opposite phase, like a stride; the hips bob twice per cycle, once per step.
void Stride(std::span<JointPose> p, float t, float legSwing, float armSwing, float bob) {
  const float s = Wave(t);
  p[LegL].rotation.x = legSwing * s;
  p[LegR].rotation.x = -legSwing * s;
  p[ArmL].rotation.x = -armSwing * s;
  p[ArmR].rotation.x = armSwing * s;
  p[Hips].offset.y = bob * std::abs(s);
}

void HumanIdle(float t, std::span<JointPose> p) {
  p[Spine].rotation.x = 2.0f * Wave(t);  // breathing
  p[Head].rotation.x = -1.5f * Wave(t);
  p[ArmL].rotation.z = -4.0f - 2.0f * Wave(t);  // arms hang a little away from the body
  p[ArmR].rotation.z = 4.0f + 2.0f * Wave(t);
}

void HumanWalk(float t, std::span<JointPose> p) { Stride(p, t, 25.0f, 20.0f, 0.03f); }

void HumanRun(float t, std::span<JointPose> p) {
  Stride(p, t, 45.0f, 50.0f, 0.08f);
  p[Spine].rotation.x = 12.0f;  // leaning into the run
  p[Head].rotation.x = -8.0f;   // still looking ahead
}

// Climbs up from a body length below the ground, arms reaching up, and settles.
void HumanAppear(float t, std::span<JointPose> p) {
  const float below = 1.0f - Smooth(t);
  p[Hips].offset.y = -1.0f * below;
  p[ArmL].rotation.x = -150.0f * below;
  p[ArmR].rotation.x = -150.0f * below;
  p[Spine].rotation.x = 20.0f * below;
}

// The goal dance: arms waving overhead, hips bouncing, shoulders turning.
void HumanClear(float t, std::span<JointPose> p) {
  p[ArmL].rotation.z = -150.0f + 20.0f * Wave(t, 2.0f);
  p[ArmR].rotation.z = 150.0f + 20.0f * Wave(t, 2.0f);
  p[Spine].rotation.y = 15.0f * Wave(t);
  p[Head].rotation.z = 10.0f * Wave(t);
  p[Hips].offset.y = 0.1f * std::abs(Wave(t, 2.0f));
}

// Limbs flail while the body is pulled away.
void HumanDying(float t, std::span<JointPose> p) {
  p[LegL].rotation.x = 60.0f * Wave(t, 3.0f);
  p[LegR].rotation.x = -60.0f * Wave(t, 3.0f);
  p[ArmL].rotation.z = -90.0f + 40.0f * Wave(t, 2.0f);
  p[ArmR].rotation.z = 90.0f - 40.0f * Wave(t, 2.0f);
  p[Head].rotation.x = 20.0f * Wave(t, 2.0f);
  p[Spine].rotation.x = -15.0f;
}

// The hand lives on the UI canvas, so its offsets are pixels.
void HandIdle(float t, std::span<JointPose> p) { p[0].scale = glm::vec3(1.0f + 0.03f * Wave(t)); }

// A tap: the hand presses down into the screen and lifts again.
void HandTouch(float t, std::span<JointPose> p) {
  const float press = std::sin(kPi * t);
  p[0].scale = glm::vec3(1.0f - 0.15f * press * press);
  p[0].offset.y = -12.0f * press;
}

// Pressed while it slides across, released at both ends.
void Swipe(float t, std::span<JointPose> p, float direction) {
  p[0].offset.x = direction * (-120.0f + 240.0f * Smooth(t));
  p[0].scale = glm::vec3(1.0f - 0.1f * std::sin(kPi * t));
}
void HandSwipeLeft(float t, std::span<JointPose> p) { Swipe(t, p, -1.0f); }
void HandSwipeRight(float t, std::span<JointPose> p) { Swipe(t, p, 1.0f); }

constexpr std::array kClips = {
    AnimationClip{"Human/Idle", 2.0f, kHumanJoints, HumanIdle},
    AnimationClip{"Human/Walk", 1.0f, kHumanJoints, HumanWalk},
    AnimationClip{"Human/Run", 0.6f, kHumanJoints, HumanRun},
    AnimationClip{"Human/Appear", 1.0f, kHumanJoints, HumanAppear},
    AnimationClip{"Human/Clear", 1.0f, kHumanJoints, HumanClear},
    AnimationClip{"Human/Dying", 0.5f, kHumanJoints, HumanDying},
    AnimationClip{"Hand/Idle", 1.0f, kHandJoints, HandIdle},
    AnimationClip{"Hand/Touch", 0.8f, kHandJoints, HandTouch},
    AnimationClip{"Hand/SwipeLeft", 1.2f, kHandJoints, HandSwipeLeft},
    AnimationClip{"Hand/SwipeRight", 1.2f, kHandJoints, HandSwipeRight},
};

}  // namespace

namespace ProceduralClips {

const AnimationClip* Find(std::string_view name) {
  const auto found = std::find_if(kClips.begin(), kClips.end(), [name](const AnimationClip& c) { return c.name == name; });
  return found == kClips.end() ? nullptr : &*found;
}

}  // namespace ProceduralClips
