/*
 * Drives particle systems through simulated frames and checks how many particles live, where they
 * are and whether the system counts as playing. A frame lasts 0.025 s, so expected counts follow
 * from rate, lifetime and frame number. Tests get a silent, motionless emitter from the fixture's
 * helper and switch on just the behaviour they examine. Particles come either from Emit, which
 * adds them immediately, or from Play followed by frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>

#include "platform/core/Objects.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/testing/TestRuntime.h"

namespace {

// Supplies the runtime whose clock and renderer the tests step, and a helper that builds emitters
// with quiet defaults.
class ParticleSystemTest : public ::testing::Test {
 protected:
  TestRuntime test{NOZZLE_ASSETS_DIR};

  // A stopped emitter, set up before it is switched on.
  ParticleSystem* Emitter(const std::function<void(ParticleSystem&)>& configure = {}) {
    GameObject* object = GameObject::Create("Fx");
    // Kept inactive during setup so that the system does not come alive with its default settings,
    // before play-on-awake and the rate have been changed.
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    system->SetPlayOnAwake(false);
    system->SetRateOverTime(0.0f);
    system->SetStartSpeed(0.0f);
    // Runs after the defaults so that a test can override them, play-on-awake included. An empty
    // function is skipped.
    if (configure) configure(*system);
    object->SetActive(true);
    return system;
  }
};

// The lifetime of 0.51 s falls between two frames: 20 frames make 0.5 s and 21 make 0.525 s. The
// margin keeps float rounding from deciding which frame removes the particles.
TEST_F(ParticleSystemTest, EmittedParticlesLiveTheirLifetimeInGameTime) {
  ParticleSystem* fx = Emitter([](ParticleSystem& p) { p.SetStartLifetime(0.51f); });
  fx->Emit(5);
  EXPECT_EQ(fx->particleCount(), 5) << "Emit adds at once, playing or not";
  EXPECT_FALSE(fx->isPlaying());
  test.RunFrames(20);  // 0.5 s
  EXPECT_EQ(fx->particleCount(), 5);
  EXPECT_EQ(test.render().lastFrame().particleCount, 5);
  Time::SetTimeScale(0.0f);
  test.RunFrames(10);
  EXPECT_EQ(fx->particleCount(), 5) << "paused game time does not age them";
  Time::SetTimeScale(1.0f);
  test.RunFrames(1);
  EXPECT_EQ(fx->particleCount(), 0);
}

// At 20 per second a frame is due half a particle, so the fraction has to carry over to the next
// frame; rounding it per frame would give 0 or 40 after one second. The long lifetime keeps deaths
// out of the count.
TEST_F(ParticleSystemTest, PlayingEmitsAtItsRatePerSecond) {
  ParticleSystem* fx = Emitter([](ParticleSystem& p) {
    p.SetStartLifetime(10.0f);
    p.SetRateOverTime(20.0f);
  });
  fx->Play();
  EXPECT_TRUE(fx->isPlaying());
  test.RunFrames(40);
  EXPECT_EQ(fx->particleCount(), 20);
  test.RunFrames(20);
  EXPECT_EQ(fx->particleCount(), 30);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsBothEmitAndRate) {
  ParticleSystem* fx = Emitter([](ParticleSystem& p) {
    p.SetStartLifetime(10.0f);
    p.SetMaxParticles(8);
    p.SetRateOverTime(100.0f);
  });
  fx->Emit(20);
  EXPECT_EQ(fx->particleCount(), 8);
  fx->Play();
  // Ten frames at 100 per second would add 25 particles, but the system is already full.
  test.RunFrames(10);
  EXPECT_EQ(fx->particleCount(), 8);
}

TEST_F(ParticleSystemTest, StopEndsTheEmissionAndTheParticlesRunOut) {
  ParticleSystem* fx = Emitter([](ParticleSystem& p) {
    p.SetStartLifetime(0.3f);
    p.SetRateOverTime(40.0f);
  });
  // One particle per frame (40 * 0.025), each living 12 frames, so the count levels off near 12.
  fx->Play();
  test.RunFrames(20);
  const int live = fx->particleCount();
  EXPECT_GE(live, 11);  // 12 frames of lifetime, give or take the float sum of their ages
  EXPECT_LE(live, 13);
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), live);
  // Four frames retire only the oldest particles. With the nine below that makes 13, enough to
  // outlast the youngest.
  test.RunFrames(4);
  EXPECT_LT(fx->particleCount(), live);
  EXPECT_GT(fx->particleCount(), 0);
  test.RunFrames(9);
  EXPECT_EQ(fx->particleCount(), 0);
  fx->Play();
  EXPECT_TRUE(fx->isPlaying()) << "a stopped system plays again";
}

// Emission covers 0.5 s at 40 per second, which is 20 particles. They live 1 s, so at 0.75 s none
// has died yet although emission is over.
TEST_F(ParticleSystemTest, AOneShotSystemEmitsForItsDurationAndEndsWithItsParticles) {
  ParticleSystem* fx = Emitter([](ParticleSystem& p) {
    p.SetLooping(false);
    p.SetDuration(0.5f);
    p.SetRateOverTime(40.0f);
    p.SetStartLifetime(1.0f);
  });
  fx->Play();
  test.RunFrames(30);  // 0.75 s
  EXPECT_EQ(fx->particleCount(), 20);
  EXPECT_FALSE(fx->isEmitting());
  EXPECT_TRUE(fx->isPlaying()) << "still playing while its particles live";
  // Brings the total to 62 frames, or 1.55 s, just past the 1.5 s at which the last particle
  // expires.
  test.RunFrames(32);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());
}

// Deactivation drops the particles at once, without a frame in between. Activation starts play
// again through play-on-awake, which this test turns back on.
TEST_F(ParticleSystemTest, SwitchingTheObjectOffClearsItAndOnPlaysItAgain) {
  ParticleSystem* fx = Emitter([](ParticleSystem& p) {
    p.SetPlayOnAwake(true);
    p.SetRateOverTime(40.0f);
  });
  EXPECT_TRUE(fx->isPlaying());
  test.RunFrames(10);
  EXPECT_GT(fx->particleCount(), 0);
  fx->gameObject().SetActive(false);
  EXPECT_EQ(fx->particleCount(), 0);
  EXPECT_FALSE(fx->isPlaying());
  test.RunFrames(10);
  EXPECT_EQ(fx->particleCount(), 0) << "an inactive system is not simulated";
  fx->gameObject().SetActive(true);
  EXPECT_TRUE(fx->isPlaying());
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
  ParticleSystem* fx = Emitter([](ParticleSystem& p) {
    p.SetStartLifetime(5.0f);
    p.SetGravityModifier(1.0f);
    // A box of no size starts the particle exactly at the origin, and the helper's zero start
    // speed leaves gravity as the only cause of movement.
    p.SetShape(ParticleShape::Box, 0.0f, 0.0f, glm::vec3(0.0f));
  });
  fx->Emit(1);
  test.RunFrames(20);
  const float y = fx->particles().at(0).position.y;
  // Summing in 20 steps misses the exact value a little: 1.17 if position moves before velocity,
  // 1.29 if after. The bounds accept both.
  EXPECT_LT(y, -1.0f);  // about 9.81 / 2 * 0.5^2 = 1.23
  EXPECT_GT(y, -1.4f);
}

TEST_F(ParticleSystemTest, StartSizesSpreadBetweenTheTwoConstants) {
  // The larger constant comes first here and the smaller second; startSizeMin() returns the
  // second.
  ParticleSystem* fx = Emitter([](ParticleSystem& p) { p.SetStartSize(2.0f, 0.1f); });
  EXPECT_FLOAT_EQ(fx->startSizeMin(), 0.1f);
  fx->Emit(200);
  float smallest = 10.0f, largest = 0.0f;
  for (const Particle& p : fx->particles()) {
    smallest = std::min(smallest, p.size);
    largest = std::max(largest, p.size);
  }
  EXPECT_GE(smallest, 0.1f);
  EXPECT_LE(largest, 2.0f);
  // With 200 evenly spread sizes, missing the lowest 0.2 of a range 1.9 wide has a chance of about
  // 2 in 10 billion, so this does not fail by bad luck.
  EXPECT_LT(smallest, 0.3f);
  EXPECT_GT(largest, 1.8f);
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimNewParticles) {
  struct Case {
    ParticleShape shape;
    // Must be true for each of the emitted particles.
    std::function<bool(const Particle&)> holds;
  };
  const Case cases[] = {
      {ParticleShape::Sphere, [](const Particle& p) { return glm::length(p.position) <= 1.0f + 1e-5f; }},
      {ParticleShape::Box,
       [](const Particle& p) {
         // Half of the 2 x 1 x 1 box set below, on either side of the emitter. Velocity is
         // compared exactly because a box aims straight along +Z at the start speed.
         return std::abs(p.position.x) <= 1.0f && std::abs(p.position.y) <= 0.5f && std::abs(p.position.z) <= 0.5f &&
                p.velocity == glm::vec3(0, 0, 2);
       }},
      {ParticleShape::Cone, [](const Particle& p) {
         // An angle of at most 30 degrees from +Z means a cosine of at least 0.866. Normalizing
         // needs a velocity other than zero, hence the start speed of 2 set below.
         const float cosine = glm::dot(glm::normalize(p.velocity), glm::vec3(0, 0, 1));
         return glm::length(p.position) <= 1.0f + 1e-5f && p.position.z == 0.0f && cosine >= std::cos(glm::radians(30.0f)) - 1e-5f;
       }}};
  for (const Case& c : cases) {
    ParticleSystem* fx = Emitter([&](ParticleSystem& p) {
      p.SetShape(c.shape, 1.0f, 30.0f, {2.0f, 1.0f, 1.0f});
      p.SetStartSpeed(2.0f);
    });
    fx->Emit(100);
    EXPECT_TRUE(std::all_of(fx->particles().begin(), fx->particles().end(), c.holds)) << static_cast<int>(c.shape);
  }
}

// The drawn particles, in world space, follow the emitter only when simulated in local space.
TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheEmitterWorldOnesStay) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>();
  camera->transform().SetPosition({0, 0, -10});
  for (const ParticleSimulationSpace space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
    ParticleSystem* fx = Emitter([space](ParticleSystem& p) {
      p.SetSimulationSpace(space);
      p.SetShape(ParticleShape::Box, 0.0f, 0.0f, glm::vec3(0.0f));
      p.SetStartLifetime(5.0f);
    });
    fx->Emit(1);
    // Moved after the emission, so the two spaces now disagree: the local particle is drawn at x =
    // 3, the world one stays at 0.
    fx->transform().SetPosition({3, 0, 0});
    test.RunFrames(1);
    const std::vector<EffectVertex>& quad = test.render().lastFrame().effects;
    ASSERT_EQ(quad.size(), 6u);
    glm::vec3 centre(0.0f);
    // A quad is two triangles, so the two corners on the shared diagonal count twice. They lie
    // opposite each other, so the mean is still the centre.
    for (const EffectVertex& v : quad) centre += v.position / 6.0f;
    EXPECT_NEAR(centre.x, space == ParticleSimulationSpace::Local ? 3.0f : 0.0f, 1e-4f);
    // The particle would otherwise outlive this pass and add six more vertices to the next one.
    // The extra frame lets the removal take effect.
    Destroy(&fx->gameObject());
    test.RunFrames(1);
  }
}

}  // namespace
