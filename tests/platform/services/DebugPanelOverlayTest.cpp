#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>

#include "platform/services/DebugPanel.h"
#include "platform/services/DebugPanelOverlay.h"
#include "platform/render/Window.h"

namespace {
bool g_openedGlWindow = false;
}  // namespace

// Mesa's driver is unloaded before the leak check runs, so its allocations can neither be
// attributed nor suppressed by library name; a process that opened a GL window skips that check.
extern "C" int __lsan_is_turned_off() { return g_openedGlWindow ? 1 : 0; }

namespace {

// A hidden window on whatever display there is (SDL's offscreen driver without one).
class DebugPanelOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowOptions options;
    options.hidden = true;
    options.allowOffscreenDriver = true;
    std::string error;
    window = Window::Open(options, error);
    if (!window) GTEST_SKIP() << "no OpenGL window here: " << error;
    g_openedGlWindow = true;
    overlay = DebugPanelOverlay::Attach(*window);
    ASSERT_NE(overlay, nullptr);
    panelOptions = std::make_shared<DebugPanelOptions>();
    panelOptions->Add("Stage Select", DebugPanelOption::Button("変更", 1, [] {}));
    DebugPanel::AddOptionContainer(panelOptions);
    DebugPanel::Close();
  }
  void TearDown() override {
    if (panelOptions) DebugPanel::RemoveOptionContainer(*panelOptions);
    DebugPanel::Close();
    overlay.reset();
    window.reset();
  }

  // Clears to black, draws the overlay and reads one pixel (origin bottom-left).
  std::array<uint8_t, 4> DrawAndRead(int x, int y) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window->RunOverlayHooks();
    std::array<uint8_t, 4> pixel{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
  }

  int PressF1AndCountUnconsumed() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_F1;
    SDL_PushEvent(&event);
    int unconsumed = 0;
    window->PumpEvents([&](const void* e) { unconsumed += static_cast<const SDL_Event*>(e)->type == SDL_KEYDOWN; });
    return unconsumed;
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<DebugPanelOverlay> overlay;
  std::shared_ptr<DebugPanelOptions> panelOptions;
};

TEST_F(DebugPanelOverlayTest, F1OpensAndClosesThePanelWhichDrawsOverTheGame) {
  const glm::ivec2 size = window->drawableSize();
  const int insideX = 40, insideY = size.y - 40;  // near the top-left, inside the panel
  const int belowY = 20;                          // near the bottom, below the panel
  const auto closed = DrawAndRead(insideX, insideY);
  EXPECT_EQ(closed[0] + closed[1] + closed[2], 0) << "closed: nothing drawn";

  EXPECT_EQ(PressF1AndCountUnconsumed(), 0);
  ASSERT_TRUE(DebugPanel::IsOpen());
  DrawAndRead(insideX, insideY);  // ImGui lays out the window in its first frame
  const auto inside = DrawAndRead(insideX, insideY);
  EXPECT_GT(inside[0] + inside[1] + inside[2], 0);
  const auto below = DrawAndRead(insideX, belowY);
  EXPECT_EQ(below[0] + below[1] + below[2], 0);

  EXPECT_EQ(PressF1AndCountUnconsumed(), 0);
  EXPECT_FALSE(DebugPanel::IsOpen());
}

}  // namespace
