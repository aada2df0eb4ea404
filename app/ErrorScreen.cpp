/*
 * Builds a canvas with a dark background and the runtime's fatal error as centred text, the first
 * time such an error is found. The text is added after the background.
 */
#include "ErrorScreen.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Objects.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ErrorScreen {
namespace {

constexpr int kAboveEverything = 32000;
constexpr glm::vec4 kBackground{0.08f, 0.09f, 0.11f, 1.0f};
constexpr glm::vec4 kTextColour{0.93f, 0.93f, 0.90f, 1.0f};

// A rectangle that fills its parent, less `margin` canvas units on each side.
RectTransform* Filling(GameObject& parent, const std::string& name, float margin) {
  GameObject* go = GameObject::Create(name, &parent.transform());
  RectTransform* rect = go->AddComponent<RectTransform>();
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  // With the anchors at the parent's corners the size is relative to it: a margin of 80 in a
  // parent 1080 wide gives 1080 - 160 = 920.
  rect->SetSizeDelta({-2.0f * margin, -2.0f * margin});
  return rect;
}

}  // namespace

void ShowIfFatal(Runtime& runtime) {
  // Lasts for the whole process, so calling this each frame builds a single screen.
  static bool shown = false;
  if (shown || runtime.fatalError().empty()) return;
  shown = true;
  const std::string& reason = runtime.fatalError();
  GameObject* root = GameObject::Create("ErrorScreen");
  // Keeps the screen alive when another scene is loaded.
  DontDestroyOnLoad(root);
  root->AddComponent<RectTransform>();
  root->AddComponent<CanvasScaler>()->SetReferenceResolution({1080.0f, 1920.0f});
  root->AddComponent<Canvas>()->SetSortingOrder(kAboveEverything);

  Filling(*root, "Background", 0.0f)->gameObject().AddComponent<Image>()->SetColor(kBackground);
  Text* text = Filling(*root, "Reason", 80.0f)->gameObject().AddComponent<Text>();
  text->SetText("Nozzle Dash cannot start\n\n" + reason + "\n\nClose the window to quit.");
  text->SetFontSize(40);
  text->SetColor(kTextColour);
  text->SetAlignment(TextAnchor::MiddleCenter);
}

}  // namespace ErrorScreen
