#pragma once
// What a zone announces: its first group started, or it became clear. OnActivate is never raised.
namespace App::GameScene::Libs::StageZones {

enum class ZoneEventKind { OnStart = 0, OnActivate = 1, OnDeactivate = 2 };

}  // namespace App::GameScene::Libs::StageZones
