/*
 * Builds the windowed game in the order its parts depend on each other: window, renderer, systems,
 * debug panel, first scene. The systems get references to the renderer and to one of the two
 * pointers, all owned by the same object. After Open, a loop alternates HandleEvents and RunFrame
 * until the former says stop.
 */
#include "WindowedGame.h"

#include "ErrorScreen.h"
#include "FrameLoops.h"
#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Window.h"
#include "platform/services/DebugPanelOverlay.h"
#include "platform/systems/PlatformSystems.h"

WindowedGame::WindowedGame(const LaunchOptions& options, Runtime& runtime) : _options(options), _runtime(runtime) {}

WindowedGame::~WindowedGame() = default;

std::unique_ptr<WindowedGame> WindowedGame::Open(const LaunchOptions& options, Runtime& runtime, std::string& error) {
  // Uses new because make_unique cannot reach the private constructor. The heap object also keeps
  // its address when the pointer is moved, so references to its members stay valid.
  std::unique_ptr<WindowedGame> game(new WindowedGame(options, runtime));
  WindowOptions windowOptions;
  windowOptions.width = options.windowWidth;
  windowOptions.height = options.windowHeight;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.iconFile = options.assetsDirectory + "/Textures/UI/AppIcon.png";
  game->_window = Window::Open(windowOptions, error);
  if (game->_window) game->_backend = GlBackend::Create(*game->_window, GlBackend::Target::Window, error);
  // One test covers both failures: without a window the backend was never created.
  if (!game->_backend) return nullptr;
  Debug::LogVerbose("Rendering with " + game->_backend->description());
  game->_systems = std::make_unique<PlatformSystems>(
      runtime, PlatformSystems::Setup{.assetsDirectory = options.assetsDirectory,
                                        .renderBackend = *game->_backend,
                                        .pointer = options.autoplay ? static_cast<PointerSource&>(game->_bot) : game->_pointer,
                                        .audio = AudioSystem::Backend::Mixer});
  game->_debugPanel = DebugPanelOverlay::Attach(*game->_window);
  StartFirstScene(options, runtime);  // a scene that cannot load shows on the error screen
  if (options.autoplay) LetAdsCloseThemselves();
  return game;
}

bool WindowedGame::HandleEvents() {
  // Comes first, so a launch that has reached its limit stops without handling further events.
  if (ShouldStop(_options, _runtime)) return false;
  return _window->PumpEvents([this](const void* event) { _pointer.HandleEvent(event); });
}

void WindowedGame::RunFrame(int64_t micros) {
  _runtime.RunFrameMicros(micros);
  ErrorScreen::ShowIfFatal(_runtime);
}
