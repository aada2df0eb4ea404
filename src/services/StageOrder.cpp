/*
 * Exposes the layout list to the type registry under the field name "Order".
 */
#include "services/StageOrder.h"

#include "platform/assets/TypeRegistry.h"

namespace App::Scripts::GameScene::Libs {

void StageOrder::Describe(TypeBuilder<StageOrder>& t) { t.Field("Order", &StageOrder::Order); }

}  // namespace App::Scripts::GameScene::Libs
