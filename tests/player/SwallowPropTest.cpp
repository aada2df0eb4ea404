/*
 * Places each kind of prop in front of a running unit and follows it from the catch to its effect
 * on the bag, the coins, the intake width or the next shot. The scenario records vacuum events and
 * buzzes, so the tests step until an event arrives and then compare the unit's state with the
 * case. Two edge cases cover an expander with no wider area left and a prop that refuses to be
 * swallowed.
 */
#include <vector>

#include "IntakeScenario.h"
#include "game_common/GlobalVar.h"
#include "platform/core/Objects.h"
#include "player/Bomb.h"
#include "player/Bullet.h"
#include "props/Obstacle.h"

namespace {

using App::GameScene::Entities::Bomb;
using App::GameScene::Entities::Bullet;
using App::GameScene::Entities::Obstacle;
using App::GameScene::Libs::GlobalVar;
using App::GameScene::Libs::VacuumEventKind;

constexpr int kStartAmount = 5;

struct PropCase {
  const char* name;
  const char* prefab;
  VacuumEventKind event;
  int amountAfter;
  int coinsGained;
  int areaAfter;
  bool armsBomb;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const PropCase& c, std::ostream* os) { *os << c.name; }

class SwallowPropTest : public IntakeScenario, public ::testing::WithParamInterface<PropCase> {
 protected:
  // Index of the first active area, or -1 when none is, so a lost area fails the comparison
  // instead of passing as 0.
  int ActiveArea() {
    for (int i = 0; i < 3; ++i) {
      if (Area(*unit, i).gameObject().activeSelf()) return i;
    }
    return -1;
  }
};

TEST_P(SwallowPropTest, TheKindTakesEffectOnArrivalAndIsAnnounced) {
  const PropCase& c = GetParam();
  unit->AddBagAmount(kStartAmount);
  // The coin count is global and may not start at zero, so the gain is measured as a difference.
  const int coins = GlobalVar::NumCoins;
  // A Ref turns false once the prop is destroyed, which the check after the swallow relies on; a
  // raw pointer would dangle.
  const Ref<Obstacle> prop = Place<Obstacle>(c.prefab, kInTheIntake);
  ASSERT_TRUE(prop);
  ASSERT_TRUE(StepUntil([&] { return !events.empty(); }, 1.0f));
  EXPECT_EQ(events, (std::vector<VacuumEventKind>{c.event}));
  EXPECT_EQ(BagOf(*unit).Amount(), c.amountAfter);
  EXPECT_EQ(GlobalVar::NumCoins - coins, c.coinsGained);
  EXPECT_EQ(ActiveArea(), c.areaAfter);
  EXPECT_EQ(Buzzes(), 1u);
  Step();
  EXPECT_FALSE(prop) << "swallowed props leave the scene";
  // The next shot shows whether a bomb was armed: it yields either one bomb and no bullet, or one
  // bullet and no bomb.
  unit->Shoot();
  EXPECT_EQ(FindObjectsOfType<Bomb>().size(), c.armsBomb ? 1u : 0u);
  EXPECT_EQ(FindObjectsOfType<Bullet>().size(), c.armsBomb ? 0u : 1u);
  Step(50);
  EXPECT_EQ(events.size(), 1u);
}

// The low box adds 7 to the starting 5 and gives 12; the maximum box brings the same bag to
// exactly 28.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SwallowPropTest,
    ::testing::Values(PropCase{"AmmoMaximum", "Prefabs/Props/AmmoBox", VacuumEventKind::Ammo, 28, 0, 0, false},
                      PropCase{"AmmoLow", "Prefabs/Props/AmmoBoxLow", VacuumEventKind::Ammo, kStartAmount + 7, 0, 0, false},
                      PropCase{"Expander", "Prefabs/Props/Expander", VacuumEventKind::Expander, kStartAmount, 0, 1, false},
                      PropCase{"Bomb", "Prefabs/Props/BombProp", VacuumEventKind::Bomb, kStartAmount, 0, 0, true},
                      PropCase{"Coin", "Prefabs/Props/Coin", VacuumEventKind::Coin, kStartAmount, 1, 0, false}),
    [](const ::testing::TestParamInfo<PropCase>& info) { return std::string(info.param.name); });

class PropEdgeTest : public IntakeScenario {};

TEST_F(PropEdgeTest, AnExpanderAtTheWidestAreaIsAnnouncedButChangesNothing) {
  Bag& bag = BagOf(*unit);
  bag.SpreadAspirationArea();
  bag.SpreadAspirationArea();
  // Two spreads lead from area 0 to area 2. The scale is copied after them, so equality later
  // shows that the expander did not enlarge the nozzle again.
  const glm::vec3 nozzle = unit->Aspirator()->localScale();
  Place<Obstacle>("Prefabs/Props/Expander", kInTheIntake);
  ASSERT_TRUE(StepUntil([&] { return !events.empty(); }, 1.0f));
  EXPECT_EQ(events, (std::vector<VacuumEventKind>{VacuumEventKind::Expander}));
  EXPECT_TRUE(Area(*unit, 2).gameObject().activeSelf());
  EXPECT_EQ(unit->Aspirator()->localScale(), nozzle);
}

TEST_F(PropEdgeTest, APropThatCannotBeSwallowedStillStartsTheSuction) {
  Obstacle* prop = Place<Obstacle>("Prefabs/Props/AmmoBox", kInTheIntake, {{"Obstacle", {{"_isVacuumable", false}}}});
  ASSERT_NE(prop, nullptr);
  // A caught prop is moved under the intake point, so an unchanged parent shows that no pull
  // began.
  Transform* holder = prop->transform().parent();
  ASSERT_TRUE(StepUntil([&] { return Area(*unit, 0).IsVacuuming(); }, 0.5f));
  Step(50);
  EXPECT_TRUE(prop->IsAlive());
  EXPECT_EQ(prop->transform().parent(), holder) << "left where it stands";
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(BagOf(*unit).Amount(), 0);
  EXPECT_EQ(Buzzes(), 0u);
}

}  // namespace
