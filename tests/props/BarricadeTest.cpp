// The barricade template on the test floor at z = 0: a shot of its break power or more breaks it
// for good, a weaker one is turned back, and a runner walking into it is thrown back.
#include <algorithm>
#include <string>

#include "PropScenario.h"
#include "platform/physics/Rigidbody.h"
#include "props/Barricade.h"
#include "props/CoursePiece.h"

namespace {

using App::GameScene::Entities::Barricade;
using App::GameScene::Entities::CoursePiece;

class BarricadeTest : public PropScenario {
 protected:
  // The template at z = 0 with that break power, started.
  GameObject* PlaceBarricade(const char* breakPower = "Minimum") {
    GameObject* root = Build({{"name", "Props"},
                              {"children",
                               {{{"prefab", "Prefabs/Props/Barricade"},
                                 {"overrides", {{"Barricade", {{"_breakPower", breakPower}}}}}}}}});
    test.RunFrames(1);
    return root && root->childCount() > 0 ? root->child(0) : nullptr;
  }
};

TEST_F(BarricadeTest, AShotOfItsBreakPowerBreaksItAWeakerOneBounces) {
  struct Case {
    const char* breakPower;
    BulletPower shot;
    bool breaks;
  };
  for (const Case& c : {Case{"Minimum", BulletPower::Minimum, true}, Case{"High", BulletPower::Maximum, true},
                        Case{"High", BulletPower::Medium, false}}) {
    SCOPED_TRACE(std::string(c.breakPower) + " against " + std::to_string(static_cast<int>(c.shot)));
    GameObject* object = PlaceBarricade(c.breakPower);
    ASSERT_NE(object, nullptr);
    const Ref<Barricade> barricade(object->GetComponent<Barricade>());
    const CoursePiece* piece = object->GetComponent<CoursePiece>();
    ASSERT_TRUE(barricade && piece);
    ASSERT_TRUE(piece->Stands());

    const auto bullet = Shoot(c.shot);
    RunUntilHit(bullet);
    test.RunFrames(2);
    EXPECT_EQ(barricade->IsDown(), c.breaks);
    EXPECT_EQ(piece->Stands(), !c.breaks) << "the bot sees it through its CoursePiece";
    EXPECT_EQ(object->activeSelf(), !c.breaks);
    if (!c.breaks) {
      ASSERT_TRUE(bullet);
      EXPECT_LT(bullet->GetComponent<Rigidbody>()->velocity().z, 0.0f) << "the shot bounces back";
    }
    if (bullet) Destroy(&bullet->gameObject());
    Destroy(&object->transform().parent()->gameObject());
    test.RunFrames(1);
  }
}

// From either side, along the wall's normal; one physics step of 250 x the knock-back on the
// runner's mass of 1 adds 5 x 1.5 units per second.
TEST_F(BarricadeTest, ARunnerWalkingIntoItIsThrownBackTheWayItCame) {
  GameObject* object = PlaceBarricade();
  ASSERT_NE(object, nullptr);
  Rigidbody* body = player->GetComponent<Rigidbody>();
  body->SetIsKinematic(false);
  for (const float side : {-1.0f, 1.0f}) {
    SCOPED_TRACE(side);
    player->transform().SetPosition({0.0f, 0.0f, 1.2f * side});
    test.RunFrames(1);
    body->SetVelocity({0.0f, 0.0f, -4.0f * side});
    float fastestBack = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
      test.RunFrames(1);
      fastestBack = std::max(fastestBack, body->velocity().z * side);
    }
    EXPECT_GT(fastestBack, 7.0f) << "thrown back";
    EXPECT_LT(fastestBack, 8.0f);
    EXPECT_GT(player->transform().position().z * side, 0.0f) << "still on its own side";
  }
  EXPECT_TRUE(object->activeSelf()) << "walking into it breaks nothing";
}

}  // namespace
