/*
 * Checks that an effect moves and bursts the particle systems it lists. Layout builds a root with
 * two children, A and B, whose systems emit nothing by themselves, so each particle counted comes
 * from a Play call. Build compiles that layout, the test plays the effect, and Systems then reads
 * positions and counts back from the same tree. The last test runs the same check on a shipped
 * template instead of a layout written here.
 */
#include "PropScenario.h"
#include "platform/render/ParticleSystem.h"
#include "props/ParticleEffect.h"

namespace {

using App::Libs::ParticleEffect;

class ParticleEffectTest : public PropScenario {
 protected:
  // Two quiet systems placed apart, under an effect that lists both.
  static nlohmann::json Layout(const nlohmann::json& effect) {
    const auto quiet = [](const char* name, float x) {
      const nlohmann::json system = {
          {"type", "ParticleSystem"}, {"_playOnAwake", false}, {"_rateOverTime", 0}, {"_startLifetime", 5}};
      return nlohmann::json{{"name", name}, {"transform", {{"position", {x, 1.0f, 0.0f}}}}, {"components", {system}}};
    };
    return {{"name", "Effect"}, {"components", {effect}}, {"children", {quiet("A", -1.0f), quiet("B", 1.0f)}}};
  }

  static std::vector<ParticleSystem*> Systems(const GameObject& root) {
    return root.GetComponentsInChildren<ParticleSystem>();
  }
};

TEST_F(ParticleEffectTest, PlayAtAPointMovesEverySystemAboveItAndBurstsIt) {
  GameObject* root = Build(Layout(
      {{"type", "ParticleEffect"}, {"_particles", {"@A:ParticleSystem", "@B:ParticleSystem"}}, {"_emitCount", 3}}));
  ASSERT_NE(root, nullptr);
  auto* effect = root->GetComponent<ParticleEffect>();
  effect->Play({4.0f, 2.0f, -3.0f});
  for (const ParticleSystem* system : Systems(*root)) {
    // The expected height is the requested one plus 0.5: 2.0 becomes 2.5, while x and z are taken
    // as given.
    EXPECT_EQ(system->transform().position(), glm::vec3(4.0f, 2.5f, -3.0f));
    EXPECT_EQ(system->particleCount(), 3);
  }
  // Play without a point leaves the systems where the first call put them. No frame runs between
  // the two bursts, so no particle has aged out and the counts add up: 3 + 3 = 6.
  effect->Play();
  for (const ParticleSystem* system : Systems(*root)) {
    EXPECT_EQ(system->transform().position(), glm::vec3(4.0f, 2.5f, -3.0f)) << "bursts where it stands";
    EXPECT_EQ(system->particleCount(), 6);
  }
}

TEST_F(ParticleEffectTest, EachSystemBurstsTheEmitCount) {
  struct Case {
    const char* label;
    nlohmann::json effect;
    int perBurst;
  };
  const Case cases[] = {
      {"one by default", {{"type", "ParticleEffect"}, {"_particles", {"@A:ParticleSystem", "@B:ParticleSystem"}}}, 1},
      {"as authored", {{"type", "ParticleEffect"}, {"_particles", {"@B:ParticleSystem"}}, {"_emitCount", 7}}, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject* root = Build(Layout(c.effect));
    ASSERT_NE(root, nullptr);
    root->GetComponent<ParticleEffect>()->Play();
    const size_t listed = c.effect["_particles"].size();
    const std::vector<ParticleSystem*> systems = Systems(*root);
    for (size_t i = 0; i < systems.size(); ++i) {
      // With two entries both systems must burst. With one entry it is B, found at index 1 because
      // Systems is expected to return the children in layout order; A must then stay at 0.
      const bool isListed = listed == 2 || i == 1;
      EXPECT_EQ(systems[i]->particleCount(), isListed ? c.perBurst : 0) << systems[i]->name();
    }
  }
}

TEST_F(ParticleEffectTest, TheSparkBurstTemplateBurstsBothItsSystems) {
  GameObject* burst = test.Instantiate("Prefabs/Props/SparkBurst");
  ASSERT_NE(burst, nullptr);
  test.RunFrames(1);
  const std::vector<ParticleSystem*> systems = Systems(*burst);
  ASSERT_EQ(systems.size(), 2u);
  for (const ParticleSystem* system : systems) EXPECT_EQ(system->particleCount(), 0) << "quiet until played";
  burst->GetComponent<ParticleEffect>()->Play();
  for (const ParticleSystem* system : systems) EXPECT_EQ(system->particleCount(), 16);
}

}  // namespace
