#pragma once
// How strong the next shot is; None means no shot is armed.
#include "platform/assets/EnumNames.h"

namespace App::GameScene::Libs {

enum class BulletPower { None = -1, Minimum = 0, Low = 1, Medium = 2, High = 3, Maximum = 4 };

}  // namespace App::GameScene::Libs

NOZZLE_ENUM_NAMES(App::GameScene::Libs::BulletPower, {App::GameScene::Libs::BulletPower::None, "None"},
                  {App::GameScene::Libs::BulletPower::Minimum, "Minimum"},
                  {App::GameScene::Libs::BulletPower::Low, "Low"},
                  {App::GameScene::Libs::BulletPower::Medium, "Medium"},
                  {App::GameScene::Libs::BulletPower::High, "High"},
                  {App::GameScene::Libs::BulletPower::Maximum, "Maximum"});
