// On the debug stage, which holds one of every figure, prop and set piece, exactly the runner,
// the figures, the props and coins, and the set pieces whose CoursePiece says so (the towers and
// the gimmicks that move) cast a shadow: no trigger volume, flat piece or caption does. Each lies
// on what stands below it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameSceneFixture.h"
#include "enemies/Enemy.h"
#include "game_common/ConstValue.h"
#include "game_common/GlobalVar.h"
#include "platform/core/Objects.h"
#include "platform/render/RenderFrame.h"
#include "props/CoursePiece.h"
#include "props/Obstacle.h"

namespace {

using namespace App::GameScene::Entities;

template <class T>
void AddLive(std::set<const GameObject*>& to) {
  for (const T* item : FindObjectsOfType<T>()) {
    if (item->isActiveAndEnabled()) to.insert(&item->gameObject());
  }
}

TEST(BlobShadowCastersTest, EveryFigurePropAndTowerCastsAShadowAndNothingElseDoes) {
  GameSceneFixture::RegisterTypes();
  App::GameScene::Libs::GlobalVar::LivingEnemies.reset();
  GameSceneFixture game{NOZZLE_ASSETS_DIR, NullRenderBackend::Frames::Gathered};
  ASSERT_TRUE(game.Play(App::Libs::ConstValue::DebugStage));
  // Standing figures rise out of the ground (and their towers) as the stage starts; a disc may lag
  // a rising figure by up to BlobShadow::kProbeFrames, so look once they stand.
  game.test.RunSeconds(1.0f);

  std::set<const GameObject*> expected;
  AddLive<Enemy>(expected);
  AddLive<Obstacle>(expected);
  for (const CoursePiece* piece : FindObjectsOfType<CoursePiece>()) {
    if (piece->CastsShadow() && piece->gameObject().activeInHierarchy()) expected.insert(&piece->gameObject());
  }
  expected.insert(&game.player()->gameObject());
  ASSERT_GT(expected.size(), 20u);

  std::set<const GameObject*> casters;
  for (const BlobShadowDraw& shadow : game.test.render().lastFrame().shadows) {
    const GameObject& caster = shadow.caster->gameObject();
    casters.insert(&caster);
    EXPECT_EQ(expected.count(&caster), 1u) << caster.name() << " is no figure, prop or tower";
    EXPECT_GT(shadow.opacity, 0.0f) << caster.name();
    EXPECT_LE(caster.transform().position().y - shadow.centre.y, 0.05f) << caster.name() << " stands on what is below";
  }
  for (const GameObject* object : expected) EXPECT_EQ(casters.count(object), 1u) << object->name() << " casts none";

  const GameObject* watcher = nullptr;
  for (const Enemy* enemy : FindObjectsOfType<Enemy>()) {
    if (enemy->transform().position().y > 3.0f) watcher = &enemy->gameObject();
  }
  ASSERT_NE(watcher, nullptr) << "a tower's watcher";
  for (const BlobShadowDraw& shadow : game.test.render().lastFrame().shadows) {
    if (&shadow.caster->gameObject() == watcher) {
      EXPECT_GT(shadow.centre.y, 3.0f) << "on the tower's top";
    }
  }
  for (const std::string& e : game.test.errors()) ADD_FAILURE() << e;
}

}  // namespace
