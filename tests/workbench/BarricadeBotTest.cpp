// The bot clears a course with a barricade across it, knowing of the barricade only what its
// template's CoursePiece says: stage 1's course with an ammo box and, before the goal, the wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BotFinger.h"
#include "game_common/ConstValue.h"
#include "game_common/GlobalVar.h"
#include "game_flow/ClearState.h"
#include "game_flow/GameSceneFixture.h"
#include "platform/core/Transform.h"
#include "props/Barricade.h"
#include "services/AssetsCopy.h"

namespace {

using App::GameScene::Controllers::States::ClearState;
using App::GameScene::Entities::Barricade;

// Stage 1's layout, played as the debug stage of an assets copy, with the two pieces added.
void WriteBarricadeCourse(const AssetsCopy& assets) {
  std::ifstream in(assets / "Prefabs/Stages/Stage1.json");
  nlohmann::json layout = nlohmann::json::parse(in);
  for (nlohmann::json& node : layout["children"]) {
    if (node["name"] == "Obstacles") {
      node["children"] = {{{"prefab", "Prefabs/Props/AmmoBox"}, {"name", "Ammo1"}, {"transform", {{"position", {0, 0, 46}}}}}};
    }
  }
  layout["children"].push_back({{"name", "SetPieces"},
                                {"children",
                                 {{{"prefab", "Prefabs/Props/Barricade"},
                                   {"name", "Barricade1"},
                                   {"transform", {{"position", {0, 0, 50}}}}}}}});
  std::ofstream(assets / "Prefabs/Stages/Stage9999.json") << layout.dump(1);
}

TEST(BarricadeBotTest, TheBotBreaksTheBarricadeOnItsWayAndReachesTheGoal) {
  GameSceneFixture::RegisterTypes();
  const AssetsCopy assets;
  WriteBarricadeCourse(assets);
  GameSceneFixture game{assets.root()};
  App::GameScene::Libs::GlobalVar::LivingEnemies.reset();
  ASSERT_TRUE(game.Play(App::Libs::ConstValue::DebugStage));
  const Transform* wall = game.stage()->transform().Find("SetPieces/Barricade1");
  ASSERT_NE(wall, nullptr);
  const Barricade* barricade = wall->gameObject().GetComponent<Barricade>();
  ASSERT_NE(barricade, nullptr);

  BotFinger finger;
  float farthest = 0.0f;
  const bool cleared = game.test.RunUntil([&] {
    farthest = std::max(farthest, game.player()->transform().position().z);
    return dynamic_cast<ClearState*>(game.controller()->CurrentState()) != nullptr;
  }, 120.0f);
  EXPECT_TRUE(cleared) << "the runner got as far as z " << farthest;
  EXPECT_TRUE(barricade->IsDown()) << "the goal lies behind the wall: it was broken on the way";
  for (const std::string& e : game.test.errors()) ADD_FAILURE() << e;
}

}  // namespace
