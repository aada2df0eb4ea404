/*
 * Binds the name "Hint" to its component type in the registry.
 */
#include "game_common/CommonTypes.h"

#include "game_common/Hint.h"
#include "platform/assets/TypeRegistry.h"

void RegisterHintTypes() { TypeRegistry::Instance().Add<App::GameScene::Entities::Hint>("Hint"); }
