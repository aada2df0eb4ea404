/*
 * Hashes the animator names once, while this file's statics are initialised; static initialisers
 * in other files cannot count on these values yet.
 */
#include "game_common/ConstValue.h"

#include "platform/animation/Animator.h"

namespace App::Libs {

const int ConstValue::Anim::Idle = Animator::StringToHash("Idle");
const int ConstValue::Anim::Run = Animator::StringToHash("Run");
const int ConstValue::Anim::Clear = Animator::StringToHash("Clear");
const int ConstValue::Anim::Walk = Animator::StringToHash("Walk");
const int ConstValue::Anim::Appear = Animator::StringToHash("Appear");

}  // namespace App::Libs
