#include "game_flow/StateHash.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/services/AdsMediation.h"
#include "platform/testing/TestRuntime.h"

namespace {

using App::Libs::StateHash;
using Services::Ads::AdsMediation;
using Services::Ads::BannerPosition;

// The banner is the ads service's picture over the game: showing it leaves the game's state as
// it was, so a run recorded without it still replays; a moved object does change the state.
TEST(StateHashTest, TheBannerIsLeftOutAndAMovedObjectIsNot) {
  TestRuntime test{NOZZLE_ASSETS_DIR};
  GameObject* box = GameObject::Create("Box");
  AdsMediation::CreateBanner("aaaa0000bbbb1111", BannerPosition::BottomCenter);  // the service is up, as in the game
  test.RunFrames(1);
  const uint64_t before = StateHash::OfScene();
  AdsMediation::ShowBanner("aaaa0000bbbb1111");
  test.RunFrames(1);
  EXPECT_EQ(StateHash::OfScene(), before);
  box->transform().SetPosition({0.0f, 1.0f, 0.0f});
  EXPECT_NE(StateHash::OfScene(), before);
}

}  // namespace
