/*
 * Checks the runner's bag by adding amounts and reading back what is shown: the blend shapes of
 * sack and hose, the material's fill value, the drawn mesh, the intake areas and the suction
 * effect. The fixture spawns one runner, keeps its bag and records the powers it reports. The
 * amount changes at once, but the shown fill, the bulge and the wobble move frame by frame, so the
 * tests run a counted number of frames before they read a weight.
 */
#include <cmath>
#include <vector>

#include "PlayerScenario.h"
#include "platform/assets/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

class BagTest : public PlayerScenario {
 protected:
  void SetUp() override {
    Floor();
    unit = Spawn();
    ASSERT_NE(unit, nullptr);
    bag = &BagOf(*unit);
    unit->PowerObserver().Add([this](BulletPower p) { powers.push_back(p); });
  }
  float Fill() const { return Shapes("Sack").GetBlendShapeWeight(Bag::BagScaleShapeIndex); }
  float Hose(int index) const { return Shapes("Hose").GetBlendShapeWeight(index); }
  // The child must exist below the bag and carry the renderer, since both lookups are
  // dereferenced. The result refers to the live component, so later reads through it see new
  // weights.
  SkinnedMeshRenderer& Shapes(const char* child) const {
    return *bag->transform().Find(child)->GetComponent<SkinnedMeshRenderer>();
  }
  // The intake port: the nozzle mesh below the unscaled intake point.
  Transform& Nozzle() const { return *unit->Aspirator()->Find("Mouth"); }

  PlayerUnit* unit = nullptr;
  Bag* bag = nullptr;
  std::vector<BulletPower> powers;
};

TEST_F(BagTest, AdditionsStopAtTheCapacityAndReportThePowerEveryTime) {
  // The amounts add up to 32, past the capacity of 28: 26 is High, 31 is held at 28 as Maximum,
  // and the last unit changes nothing but is still reported.
  unit->AddBagAmount(26);
  unit->AddBagAmount(5);
  unit->AddBagAmount(1);
  EXPECT_EQ(bag->Amount(), Bag::MaxAmount);
  EXPECT_EQ(powers, (std::vector<BulletPower>{BulletPower::High, BulletPower::Maximum, BulletPower::Maximum}));
  const auto material = Resources::Load<Material>("Materials/Player/Bag");
  EXPECT_FLOAT_EQ(material->GetFloat("_Amount"), 1.0f);
  bag->Clear();
  EXPECT_EQ(bag->Amount(), 0);
  EXPECT_FLOAT_EQ(material->GetFloat("_Amount"), 0.0f);
  unit->AddBagAmount(-7);  // ammunition authored with no power
  EXPECT_EQ(bag->Amount(), 0) << "never below empty";
}

TEST_F(BagTest, TheFillShowsSmallChangesAtOnceAndGrowsTowardLargeOnes) {
  unit->AddBagAmount(1);
  test.RunFrames(1);
  EXPECT_NEAR(Fill(), 100.0f / 28.0f, 1e-3f) << "one unit is below the snapping gap";
  unit->AddBagAmount(19);  // to 20/28, about 0.714
  test.RunFrames(1);
  // The fill is a share of 28. From 1/28 it grows by 0.02 per frame while the gap is 0.1 or more:
  // after 29 frames it stands near 0.616, about 0.099 short of 0.714, and frame 30 closes the
  // rest.
  EXPECT_NEAR(Fill(), (1.0f / 28.0f + 0.02f) * 100.0f, 1e-3f);
  test.RunFrames(28);
  EXPECT_LT(Fill(), 20.0f / 28.0f * 100.0f - 9.0f) << "still 0.1 or more to go";
  test.RunFrames(1);
  EXPECT_NEAR(Fill(), 20.0f / 28.0f * 100.0f, 1e-3f) << "the last bit snaps in";
  bag->Clear();
  test.RunFrames(3);
  EXPECT_NEAR(Fill(), (20.0f / 28.0f - 0.6f) * 100.0f, 1e-3f) << "shrinks 0.2 per frame";
  // About 0.114 is left after three frames. Another full step of 0.2 would pass zero, so the fill
  // must stop there.
  test.RunFrames(1);
  EXPECT_NEAR(Fill(), 0.0f, 1e-4f);
}

// What the renderer draws of the sack, in the runner's own space (x right, y up, z forward).
struct Extent {
  // Starts inside out, so the first point sets both corners. An extent that received no points
  // keeps its min above its max, which the test below uses to tell whether the sack was drawn.
  glm::vec3 min{1e9f}, max{-1e9f};
  glm::vec3 size() const { return max - min; }
};

// The sack as drawn swells from a flat pouch to a round bag with the fill, and stays on the
// runner's back at every size: between the hips and the shoulders, its front against the back of
// the torso (0.13 behind the runner's centre).
TEST_F(BagTest, TheDrawnBagOnTheRunnersBackSwellsWithItsFill) {
  const Renderer* sack = &Shapes("Sack");
  const auto drawn = [&] {
    test.RunFrames(80);  // the shown fill catches up and the wobble settles
    Extent extent;
    // Taken after the frames have run, so that it belongs to the same moment as the draws it is
    // applied to.
    const glm::mat4 toRunner = unit->transform().worldToLocalMatrix();
    for (const MeshDraw& draw : test.render().lastFrame().opaque) {
      if (draw.renderer != sack) continue;
      for (const glm::vec3& p : draw.mesh->positions) {
        const glm::vec3 local(toRunner * draw.model * glm::vec4(p, 1.0f));
        extent.min = glm::min(extent.min, local);
        extent.max = glm::max(extent.max, local);
      }
    }
    return extent;
  };
  float previousVolume = 0.0f;
  for (const int amount : {0, 7, 14, 21, 28}) {
    bag->Clear();
    // Shrinking by 0.2 per frame empties even a full bag in five frames, so each amount starts
    // from nothing.
    test.RunFrames(10);
    unit->AddBagAmount(amount);
    const Extent e = drawn();
    ASSERT_LT(e.min.x, e.max.x) << "the sack is drawn at " << amount;
    const float volume = e.size().x * e.size().y * e.size().z;
    EXPECT_GT(volume, previousVolume) << amount << " units";
    previousVolume = volume;
    // With z pointing forward, the sack's largest z is the face turned to the torso.
    EXPECT_NEAR(e.max.z, -0.13f, 0.03f) << "against the back at " << amount;
    EXPECT_GE(e.min.y, 0.8f) << "not below the hips at " << amount;
    EXPECT_LT(e.max.y, 1.7f) << "below the head at " << amount;
  }
  bag->Clear();
  test.RunFrames(10);
  const Extent empty = drawn();
  unit->AddBagAmount(Bag::MaxAmount);
  const Extent full = drawn();
  EXPECT_LT(empty.size().z, 0.2f) << "empty, a flat pouch";
  EXPECT_GT(full.size().z, 2.5f * empty.size().z) << "full, a round bag";
  EXPECT_GT(full.size().y, 1.5f * empty.size().y);
  const auto volume = [](const Extent& e) { return e.size().x * e.size().y * e.size().z; };
  EXPECT_GT(volume(full), 4.0f * volume(empty));
}

TEST_F(BagTest, TheHoseBulgeSwellsTheFirstSegmentThenTravelsToTheSecond) {
  unit->AddBagAmount(1);
  std::vector<float> first, second;
  for (int i = 0; i < 40; ++i) {
    test.RunFrames(1);
    first.push_back(Hose(0));
    second.push_back(Hose(1));
  }
  EXPECT_NEAR(first[0], std::sin(0.4f) * 100.0f, 1e-3f);
  EXPECT_NEAR(first[1], std::sin(0.8f) * 100.0f, 1e-3f);
  // The angle grows by 0.4 per frame, so the fourth step would be 1.6, past the quarter turn of
  // about 1.571. The sine of 1.6 gives 99.96, outside the tolerance, so the angle has to be held
  // at the quarter turn.
  EXPECT_NEAR(first[3], 100.0f, 1e-3f) << "full at a quarter turn";
  for (int i = 0; i < 7; ++i) EXPECT_EQ(second[i], 0.0f) << "frame " << i;
  const bool secondSwells = second[7] > 0.0f || second[8] > 0.0f;
  EXPECT_TRUE(secondSwells) << "once the first segment's 0.2 s are over";
  EXPECT_LT(first[10], first[7]) << "the first segment goes down while the second swells";
  EXPECT_EQ(first.back(), 0.0f);
  EXPECT_EQ(second.back(), 0.0f);
}

TEST_F(BagTest, EveryAdditionWobblesEachShapeUpToFullAndBack) {
  SkinnedMeshRenderer& sack = Shapes("Sack");
  unit->AddBagAmount(1);
  std::vector<float> peak(5, 0.0f);
  for (int frame = 0; frame < 80; ++frame) {
    // Read before the frame runs, so the check for settled shapes below sees one frame more than
    // the peaks do.
    for (int i = 0; i < 5; ++i) peak[i] = std::max(peak[i], sack.GetBlendShapeWeight(i));
    test.RunFrames(1);
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(peak[i], 100.0f) << "shape " << i;
    EXPECT_EQ(sack.GetBlendShapeWeight(i), 0.0f) << "shape " << i << " settled";
  }
  unit->AddBagAmount(1);
  test.RunFrames(10);  // long enough for the latest starting shape to rise
  float moving = 0.0f;
  for (int i = 0; i < 5; ++i) moving += sack.GetBlendShapeWeight(i);
  EXPECT_GT(moving, 0.0f) << "the ended wobble starts again";
}

TEST_F(BagTest, SpreadingWidensTheIntakeOneAreaAtATimeAndKeepsItsState) {
  unit->Run();
  const glm::vec3 authored = Nozzle().localScale();
  bag->SpreadAspirationArea();
  EXPECT_FALSE(Area(*unit, 0).gameObject().activeSelf());
  EXPECT_TRUE(Area(*unit, 1).gameObject().activeSelf());
  EXPECT_TRUE(AreaCollider(*unit, 1).enabled()) << "takes over the on state";
  EXPECT_TRUE(Area(*unit, 1).IsEnabled());
  const glm::vec3 once = Nozzle().localScale();
  EXPECT_NEAR(once.x, authored.x * 1.15f, 1e-5f);
  EXPECT_NEAR(once.y, authored.y * 1.025f, 1e-5f);
  EXPECT_NEAR(once.z, authored.z * 1.15f, 1e-5f);
  bag->SpreadAspirationArea();
  bag->SpreadAspirationArea();  // already the widest
  EXPECT_TRUE(Area(*unit, 2).gameObject().activeSelf());
  EXPECT_FALSE(Area(*unit, 1).gameObject().activeSelf());
  // Each widening adds to the authored scale instead of multiplying the last one: 1 + 2 x 0.15 is
  // 1.3, while 1.15 squared would be 1.3225. The third call adds nothing.
  EXPECT_NEAR(Nozzle().localScale().x, authored.x * 1.3f, 1e-5f);
  // Stopping must reach the area now in use, not the one the runner started with.
  unit->Stop();
  EXPECT_FALSE(AreaCollider(*unit, 2).enabled());
}

struct EffectCase {
  const char* name;
  bool areaOn;
};

class AspirationEffectTest : public BagTest, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(AspirationEffectTest, TheSuctionPlaysUntilHalfASecondAfterTheLastCatch) {
  AspirationArea& area = Area(*unit, 0);
  area.Enable(GetParam().areaOn);
  const auto* particles = area.GetComponentInChildren<ParticleSystem>();
  area.PlayEffect();
  EXPECT_TRUE(bag->IsVacuuming());
  EXPECT_TRUE(particles->isPlaying());
  test.RunSeconds(0.3f);
  area.PlayEffect();  // another catch keeps it going
  // This is 0.75 s after the first catch but only 0.45 s after the second, so the effect is still
  // on only if the second catch restarted the wait. The next 0.1 s brings it to 0.55 s, past the
  // half second.
  test.RunSeconds(0.45f);
  EXPECT_TRUE(area.IsVacuuming());
  test.RunSeconds(0.1f);
  EXPECT_FALSE(area.IsVacuuming());
  EXPECT_FALSE(bag->IsVacuuming());
  EXPECT_FALSE(particles->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Cases, AspirationEffectTest,
                         ::testing::Values(EffectCase{"AreaOn", true}, EffectCase{"AreaOff", false}),
                         [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST_F(BagTest, EnablingAnEnabledAreaLeavesItsCollidersAlone) {
  AspirationArea& area = Area(*unit, 0);
  BoxCollider& collider = AreaCollider(*unit, 0);
  area.Enable(true);
  // Switched off directly, as a marker: a repeated Enable(true) must leave the collider off, while
  // going through false and back must switch it on.
  collider.SetEnabled(false);
  area.Enable(true);
  EXPECT_FALSE(collider.enabled());
  area.Enable(false);
  area.Enable(true);
  EXPECT_TRUE(collider.enabled());
}

}  // namespace
