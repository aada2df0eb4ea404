#pragma once
// The player scenario with everything the intake swallows: enemies, enemy bullets and props from
// their real templates, a scene context naming the runner, and the runner standing at the origin
// facing +Z with its narrowest intake area switched on. What reaches the runner is recorded: each
// power report with the bag amount at that moment, the vacuum events and the buzzes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlayerScenario.h"
#include "enemies/EnemyTypes.h"
#include "game_common/Context.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/PrefabCompiler.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/services/Haptics.h"
#include "props/PropTypes.h"

class IntakeScenario : public PlayerScenario {
 protected:
  using VacuumEventKind = App::GameScene::Libs::VacuumEventKind;

  // On the ground inside the narrowest area, clear of the runner's own body.
  static constexpr glm::vec3 kInTheIntake{0.0f, 0.0f, 2.0f};

  IntakeScenario() {
    RegisterNavigationTypes();
    RegisterRenderTypes();
    RegisterEnemyTypes();
    RegisterPropTypes();
  }

  void SetUp() override {
    Floor();
    context = GameObject::Create("Context")->AddComponent<App::GameScene::Libs::Context>();
    unit = Spawn();
    ASSERT_NE(unit, nullptr);
    context->Player = unit;
    unit->PowerObserver().Add([this](BulletPower power) {
      powers.push_back(power);
      amounts.push_back(BagOf(*unit).Amount());
    });
    unit->Event().Add([this](VacuumEventKind kind) { events.push_back(kind); });
    buzzesBefore = Haptics::SelectionCount();
    unit->Run();
  }

  // The template at `at` under a holder object, as a layout places it, with `overrides` by
  // component type; returns its T, started.
  template <class T>
  T* Place(const std::string& prefab, const glm::vec3& at, const nlohmann::json& overrides = nlohmann::json::object()) {
    const nlohmann::json holder = {{"name", "Holder"},
                                   {"children",
                                    {{{"prefab", prefab},
                                      {"name", "Placed" + std::to_string(++_placed)},
                                      {"transform", {{"position", {at.x, at.y, at.z}}}},
                                      {"overrides", overrides}}}}};
    LoadErrors errors;
    const std::shared_ptr<Prefab> compiled = CompilePrefab(holder, "test holder", errors);
    EXPECT_NE(compiled, nullptr) << errors.Summary();
    if (!compiled) return nullptr;
    T* placed = Instantiate(*compiled)->GetComponentInChildren<T>();
    EXPECT_NE(placed, nullptr) << prefab;
    return placed;
  }

  uint64_t Buzzes() const { return Haptics::SelectionCount() - buzzesBefore; }

  // Steps until the condition holds; false after `maxSeconds` of steps.
  bool StepUntil(const std::function<bool()>& condition, float maxSeconds) {
    for (int i = 0; i < static_cast<int>(maxSeconds * 50.0f); ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }

  App::GameScene::Libs::Context* context = nullptr;
  PlayerUnit* unit = nullptr;
  std::vector<BulletPower> powers;
  std::vector<int> amounts;
  std::vector<VacuumEventKind> events;
  uint64_t buzzesBefore = 0;

 private:
  int _placed = 0;
};
