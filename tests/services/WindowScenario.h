#pragma once
// The app's windows on the headless 540x960 screen: a UI root (canvas and event system) to open
// them under, taps and drags of the pointer, and what the sound manager plays.
#include <string>
#include <vector>

#include "foundation/SoundManager.h"
#include "game_common/SoundIds.h"
#include "platform/core/GameObject.h"
#include "platform/testing/TestRuntime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "services/ServiceTypes.h"

class WindowScenario {
 public:
  explicit WindowScenario(const std::string& assets = NOZZLE_ASSETS_DIR) : test(assets) {
    RegisterServiceTypes();
    GameObject* ui = GameObject::Create("Ui");
    auto* rect = ui->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    ui->AddComponent<Canvas>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    root = &ui->transform();
    test.RunFrames(1);
  }

  void TapAt(glm::vec2 screen) { test.Tap(screen); }
  // The middle of the object's rectangle on the screen.
  static glm::vec2 MiddleOf(const Transform& object) {
    const auto corners = object.gameObject().GetComponent<RectTransform>()->GetWorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
  }
  void Tap(const Transform& object) { TapAt(MiddleOf(object)); }
  // Presses at `from`, moves to `to` over a few frames and lets go there.
  void Drag(glm::vec2 from, glm::vec2 to) {
    test.PointerMove(from);
    test.PointerDown(from);
    test.RunFrames(1);
    for (int step = 1; step <= 4; ++step) {
      test.PointerMove(from + (to - from) * (static_cast<float>(step) / 4.0f));
      test.RunFrames(1);
    }
    test.PointerUp();
    test.RunFrames(1);
  }

  // When each effect channel that played the UI click last started it; a channel keeps the
  // time after the sound ends, and a later click moves it on.
  static std::vector<float> ClickStarts() {
    std::vector<float> starts;
    for (const auto& channel : Quillbase::Sounds::SoundManager::Instance().GetChannels()) {
      if (channel->EntityId() == App::Libs::SoundIds::UIClick) starts.push_back(channel->StartTime());
    }
    return starts;
  }

  TestRuntime test;
  Transform* root = nullptr;
};
