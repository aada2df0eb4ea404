/*
 * Builds small objects from JSON templates and checks two pieces that react to outside calls: a
 * dead player body and an animation event trigger. Each test compiles its template, instantiates
 * it and drives the components directly. The body is initialized and then stepped once, so its
 * velocities show what that single step did. The two triggers are linked by the template itself,
 * and both write to one list, which exposes the order of calls between them.
 */
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EnemyScenario.h"
#include "enemies/AnimationEventTrigger.h"
#include "enemies/DeadPlayerUnit.h"
#include "platform/assets/Resources.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace {

using App::GameScene::Entities::DeadPlayerUnit;
using App::Libs::AnimationEventTrigger;

// The pieces no game code uses yet, built from data the way a template would hold them.
class LeftoverBodiesTest : public EnemyScenario {
 protected:
  // A template that fails to compile is reported here with the collected load errors and yields
  // null, so callers assert on the result before using it.
  GameObject* Build(const nlohmann::json& json) {
    LoadErrors errors;
    const std::shared_ptr<Prefab> prefab = CompilePrefab(json, "test template", errors);
    EXPECT_NE(prefab, nullptr) << errors.Summary();
    return prefab ? Instantiate(*prefab) : nullptr;
  }
};

TEST_F(LeftoverBodiesTest, ADeadPlayerUnitIsPlacedDrawnAndThrownUpSpinning) {
  GameObject* object = Build({{"name", "DeadPlayer"},
                              {"components",
                               {{{"type", "Rigidbody"}, {"_mass", 50}},
                                {{"type", "SphereCollider"}, {"_radius", 0.5}},
                                {{"type", "MeshRenderer"}, {"_mesh", "Sphere"}},
                                {{"type", "DeadPlayerUnit"},
                                 {"_renderer", "@:MeshRenderer"},
                                 {"_rigidbody", "@:Rigidbody"}}}}});
  ASSERT_NE(object, nullptr);
  const std::shared_ptr<Material> material = Resources::Load<Material>("Materials/Player/Bag");
  ASSERT_NE(material, nullptr);
  const glm::vec3 place(2.0f, 6.0f, -3.0f);
  object->GetComponent<DeadPlayerUnit>()->Initialize(material, place);
  // Material and position are read before Step, so Initialize has to set both at once rather than
  // at the next update.
  EXPECT_EQ(object->GetComponent<Renderer>()->sharedMaterial(), material);
  EXPECT_EQ(object->transform().position(), place);
  Step();
  const Rigidbody& body = *object->GetComponent<Rigidbody>();
  // An upward force of 10000 on mass 50 over a 0.02 s step gives 4, and gravity takes off about
  // 0.196, leaving roughly 3.80.
  EXPECT_NEAR(body.velocity().y, 10000.0f / 50.0f * 0.02f - 9.81f * 0.02f, 0.01f);
  EXPECT_NEAR(body.velocity().x, 0.0f, 1e-4f);
  EXPECT_NEAR(body.velocity().z, 0.0f, 1e-4f);
  const glm::vec3 spin = body.angularVelocity();
  // A ball turns the same way about each axis: the spin follows the torque's proportions.
  EXPECT_GT(spin.x, 0.0f);
  // Comparing ratios cancels the ball's moment of inertia and the step length; the expected values
  // are about 1.95 and 2.09.
  EXPECT_NEAR(spin.y / spin.x, 43000.0f / 22000.0f, 1e-3f);
  EXPECT_NEAR(spin.z / spin.x, 46000.0f / 22000.0f, 1e-3f);
}

// Wired listeners (here another trigger, as a second clip's relay) hear first, then those added
// in code; Clear removes only the latter.
TEST_F(LeftoverBodiesTest, AnAnimationEventTriggerForwardsEachEvent) {
  GameObject* root = Build(
      {{"name", "Figure"},
       {"children",
        {{{"name", "Relay"},
          {"components",
           {{{"type", "AnimationEventTrigger"},
             {"_event", {{{"target", "@Listener:AnimationEventTrigger"}, {"method", "OnAnimationEvent"}}}}}}}},
         {{"name", "Listener"}, {"components", {{{"type", "AnimationEventTrigger"}}}}}}}});
  ASSERT_NE(root, nullptr);
  auto& relay = *root->transform().Find("Relay")->GetComponent<AnimationEventTrigger>();
  auto& listener = *root->transform().Find("Listener")->GetComponent<AnimationEventTrigger>();
  std::vector<std::string> heard;
  listener.AddListener([&](const std::string& p) { heard.push_back("wired " + p); });
  relay.AddListener([&](const std::string& p) { heard.push_back("code " + p); });
  relay.OnAnimationEvent("Footstep");
  EXPECT_EQ(heard, (std::vector<std::string>{"wired Footstep", "code Footstep"}));
  // Clear is called on the relay alone, so the function added to the listener stays and still
  // records "wired Land".
  relay.Clear();
  relay.OnAnimationEvent("Land");
  EXPECT_EQ(heard, (std::vector<std::string>{"wired Footstep", "code Footstep", "wired Land"}));
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(test.errors().empty()) << test.errors().front();
}

}  // namespace
