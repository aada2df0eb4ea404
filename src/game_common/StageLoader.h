#pragma once
// Loading the game scene for a stage number: the controller's LoadScene and the debug options'
// stage jumps both come here, so the debug options need not reach up to the controller.
namespace App::GameScene::Libs {

struct StageLoader {
  static constexpr const char* SceneName = "GameScene";
  // Stores the number in GlobalVar::StageNo; the scene loads at the end of the frame.
  static void Load(int stageNo);
};

}  // namespace App::GameScene::Libs
