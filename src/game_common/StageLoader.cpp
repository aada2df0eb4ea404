/*
 * Records the stage number before requesting the scene, so the loading scene finds it.
 */
#include "game_common/StageLoader.h"

#include "game_common/GlobalVar.h"
#include "platform/core/SceneManager.h"

namespace App::GameScene::Libs {

void StageLoader::Load(int stageNo) {
  GlobalVar::StageNo = stageNo;
  SceneManager::LoadScene(SceneName);
}

}  // namespace App::GameScene::Libs
