#pragma once
// The one pending stage event that the play state turns into a popup.
namespace App::GameScene::Libs {

enum class StageEventKind { None = 0, ClearStageZone = 1, StartWave = 2 };

}  // namespace App::GameScene::Libs
