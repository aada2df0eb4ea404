/*
 * Destroys its whole game object when OnPushButton is called, a method registered by name so that
 * data can wire it.
 */
#include "props/GimmickGate.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/core/Objects.h"

namespace App::GameScene::Entities {

void GimmickGate::OnPushButton() { Destroy(&gameObject()); }

void GimmickGate::Describe(TypeBuilder<GimmickGate>& t) { t.Method("OnPushButton", &GimmickGate::OnPushButton); }

}  // namespace App::GameScene::Entities
