#pragma once
// Makes Animator and AnimatorController known to prefabs and data assets.
void RegisterAnimationTypes();
