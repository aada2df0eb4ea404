/*
 * Binds the data key `_text` to the hint's field.
 */
#include "stage/Hint.h"

#include "platform/assets/TypeRegistry.h"

namespace App::GameScene::Entities {

void Hint::Describe(TypeBuilder<Hint>& t) { t.Field("_text", &Hint::_text); }

}  // namespace App::GameScene::Entities
