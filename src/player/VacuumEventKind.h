#pragma once
// What a swallowed prop was; the player's vacuum event carries it.
#include "platform/core/Event.h"

namespace App::GameScene::Libs {

enum class VacuumEventKind { Enemy = 0, Ammo = 1, Bomb = 2, Expander = 3, Coin = 4 };

using VacuumEvent = ::Event<VacuumEventKind>;

}  // namespace App::GameScene::Libs
