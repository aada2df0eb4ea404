// CPU cost of the UI each frame with a full HUD: 80 images and 20 texts (about 400 glyphs)
// under one canvas, with the layout, the raycast of the event system and the draw list. Settled,
// nothing is rebuilt; counting, one text changes every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Objects.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

// 25,000 microseconds is 1/40 s; the simulated step is fixed, however long a frame takes to
// compute.
constexpr int64_t kFrameMicros = 25000;

// The RectTransform goes on before T, so the widget has its place and size by the time T is
// attached.
template <class T>
T* Add(GameObject& parent, glm::vec2 position, glm::vec2 size) {
  GameObject* go = GameObject::Create("Widget", &parent.transform());
  RectTransform* rt = go->AddComponent<RectTransform>();
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return go->AddComponent<T>();
}

// Returns the last text made, the one the counting benchmark changes. Both callers set up the
// Runtime and UiSystem before calling this.
Text* BuildHud() {
  Screen::SetSize(540, 960);
  GameObject* canvas = GameObject::Create("Hud");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<CanvasScaler>();
  canvas->AddComponent<Canvas>();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  for (int i = 0; i < 80; ++i) {
    // Integer division gives the row and the remainder the column: i = 79 is column 7, row 9, at x
    // = 420, y = 650.
    Image* image = Add<Image>(*canvas, {(i % 8) * 120.0f - 420.0f, (i / 8) * 150.0f - 700.0f}, {100, 100});
    image->SetShape(i % 2 ? Image::Shape::RoundedRectangle : Image::Shape::Rectangle);
  }
  Text* counter = nullptr;
  for (int i = 0; i < 20; ++i) {
    counter = Add<Text>(*canvas, {0.0f, i * 80.0f - 800.0f}, {900, 80});
    counter->SetText("Stage " + std::to_string(i) + ": ZONE CLEANED!");
    counter->SetFontSize(36);
  }
  return counter;
}

void BM_SettledHud(benchmark::State& state) {
  Runtime runtime;
  UiSystem ui(runtime);
  BuildHud();
  // Runs one frame before timing starts, so the first build of the layout and draw list is not
  // measured.
  runtime.RunFrameMicros(kFrameMicros);
  for (auto _ : state) {
    runtime.RunFrameMicros(kFrameMicros);
    benchmark::DoNotOptimize(ui.drawList().vertices.data());
  }
}
BENCHMARK(BM_SettledHud);

void BM_HudWithACountingText(benchmark::State& state) {
  Runtime runtime;
  UiSystem ui(runtime);
  Text* counter = BuildHud();
  runtime.RunFrameMicros(kFrameMicros);
  int coins = 0;
  for (auto _ : state) {
    // The number grows by 10 each pass (10, 20, 30), so the string differs every time and the text
    // cannot count as unchanged.
    counter->SetText(std::to_string(coins += 10));
    runtime.RunFrameMicros(kFrameMicros);
    benchmark::DoNotOptimize(ui.drawList().vertices.data());
  }
}
BENCHMARK(BM_HudWithACountingText);

}  // namespace
