/*
 * Registers the hint component and exposes its text to templates as the field "_text".
 */
#include "game_common/Hint.h"

#include "platform/assets/TypeRegistry.h"

namespace App::GameScene::Entities {

void Hint::Describe(TypeBuilder<Hint>& t) { t.Field("_text", &Hint::_text); }

void Hint::Register() { TypeRegistry::Instance().Add<Hint>("Hint"); }

}  // namespace App::GameScene::Entities
