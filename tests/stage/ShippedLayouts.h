#pragma once
// Runs a check over every layout the game ships: the debug stage and stages 1 to NumStageData.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_common/ConstValue.h"
#include "platform/assets/Instantiate.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Objects.h"
#include "platform/testing/TestRuntime.h"

// Instantiates each layout in turn under a trace naming it, hands it to `check`, destroys it.
inline void ForEachShippedLayout(TestRuntime& test, const std::function<void(GameObject&)>& check) {
  std::vector<int> layouts{App::Libs::ConstValue::DebugStage};
  for (int n = 1; n <= App::Libs::ConstValue::NumStageData; ++n) layouts.push_back(n);
  for (const int n : layouts) {
    const std::string name = "Stage" + std::to_string(n);
    SCOPED_TRACE(name);
    const std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>("Prefabs/Stages/" + name);
    if (!prefab) {
      ADD_FAILURE() << name << " does not load";
      continue;
    }
    GameObject* layout = Instantiate(*prefab);
    check(*layout);
    Destroy(layout);
    test.RunFrames(1);
  }
}
