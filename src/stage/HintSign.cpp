/*
 * Binds the data key `_mechanic` to the sign's field.
 */
#include "stage/HintSign.h"

#include "platform/assets/TypeRegistry.h"

namespace App::GameScene::Entities {

void HintSign::Describe(TypeBuilder<HintSign>& t) { t.Field("_mechanic", &HintSign::_mechanic); }

}  // namespace App::GameScene::Entities
