/*
 * Opens the single SDL window with its GL context, keeps Screen in step with the drawable's size,
 * and passes events and overlay drawing to registered hooks. Open starts the video driver, sets
 * the context attributes, creates window and context, and checks the version before a Window
 * exists. Everything acquired sits in Impl, whose destructor also cleans up after an Open that
 * stops halfway. In a frame loop, PumpEvents feeds input to the hooks and the caller,
 * RunOverlayHooks draws on top, and SwapBuffers shows the result.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include "platform/render/Gl.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/render/PngFile.h"
#include "platform/render/WindowFit.h"

namespace {

// Set by the constructor and cleared by the destructor; Open refuses a second window while it is
// set.
Window* g_current = nullptr;

template <class F>
struct Hook {
  int handle;
  F function;
};

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#else
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x11 && *x11) || (wayland && *wayland);
#endif
}

// SDL falls back to its invisible "offscreen" driver on its own; a game window only counts on a
// real display, while offscreen rendering takes either.
bool StartVideo(const WindowOptions& options, std::string& error) {
  if (!HasDisplay()) {
    if (!options.allowOffscreenDriver) {
      error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
      return false;
    }
    // The hint has to come before SDL_InitSubSystem, which is where SDL picks its driver.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display (") + SDL_GetError() + ")";
    return false;
  }
  // SDL returns null when no driver is running, and a std::string must not be built from null.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!options.allowOffscreenDriver && (driver == "offscreen" || driver == "dummy")) {
    // Undoes the init that just succeeded. The caller marks video as started only when this
    // function returns true, so nobody else would balance it.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display (the display cannot be opened)";
    return false;
  }
  return true;
}

constexpr int kMultisamples = 4;  // smooth course edges, where the display offers it

// SDL keeps attributes between window creations, so 0 samples has to switch both off explicitly
// for the second attempt.
void RequestMultisampling(int samples) {
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

#ifdef __EMSCRIPTEN__
constexpr const char* kContextName = "WebGL 2";

void RequestContextVersion() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

// The browser gives WebGL 2 or no context at all.
std::string ContextProblem() { return {}; }
#else
constexpr const char* kContextName = "OpenGL 3.3 core";

void RequestContextVersion() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
}

// epoxy gives the version as major times 10 plus minor, so 3.3 is 33 and 4.1 is 41. An OpenGL ES
// context is refused whatever its version. The queries need a current context, which
// SDL_GL_CreateContext leaves behind.
std::string ContextProblem() {
  if (epoxy_is_desktop_gl() && epoxy_gl_version() >= 33) return {};
  return "the OpenGL context is version " + std::to_string(epoxy_gl_version()) + ", 33 or later is needed";
}
#endif

// SDL reads these attributes when it creates the window and the context, so this has to run before
// both.
void RequestContext() {
  RequestContextVersion();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

// Owns the SDL objects and the hooks. Members are filled in as Open progresses, so a null or false
// one means that step was not reached.
struct Window::Impl {
  bool videoStarted = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::vector<Hook<std::function<bool(const void*)>>> eventHooks;
  std::vector<Hook<std::function<void()>>> overlayHooks;
  int nextHandle = 0;

  // Released in reverse order of creation: the context belongs to the window, and the window to
  // the video subsystem.
  ~Impl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

// A window larger than the display would open partly off screen: fit it to the usable area. A
// full-screen one is made the display's size: without a window manager nobody else resizes it,
// and SDL would report the display's size for a drawable that kept the asked one.
WindowFit::Area Placement(const WindowOptions& options) {
  const WindowFit::Area centred{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
  SDL_Rect display{};
  if (options.fullscreen) {
    // If the display's bounds cannot be read, the asked size is used, centred.
    return SDL_GetDisplayBounds(0, &display) == 0 ? WindowFit::Area{display.x, display.y, display.w, display.h} : centred;
  }
  SDL_Rect usable{};
  // A hidden window keeps the asked size, since nobody sees it overlap the screen's edge.
  if (options.hidden || SDL_GetDisplayUsableBounds(0, &usable) != 0) return centred;
  const WindowFit::Area fitted = WindowFit::Place(options.width, options.height, {usable.x, usable.y, usable.w, usable.h});
  if (fitted.width != options.width) {
    Debug::Log("The window is fitted to the screen: " + std::to_string(fitted.width) + "x" + std::to_string(fitted.height));
  }
  return fitted;
}

}  // namespace

bool Window::ShowErrorBox(const std::string& title, const std::string& message) {
  // Without a display this returns at once, and the caller has to report the problem some other
  // way.
  if (!HasDisplay()) return false;
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  if (g_current) {
    error = "a window is already open";
    return nullptr;
  }
  // Each early return below destroys this, which releases whatever had been created by then.
  auto impl = std::make_unique<Impl>();
  if (!StartVideo(options, error)) return nullptr;
  impl->videoStarted = true;
  RequestContext();
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
                       (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  const WindowFit::Area place = Placement(options);
  // A display without multisampled visuals refuses the window or its context: ask again without.
  for (const int samples : {kMultisamples, 0}) {
    RequestMultisampling(samples);
    impl->window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (!impl->window) {
      error = std::string("the window cannot be created (") + SDL_GetError() + ")";
      continue;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context) break;
    error = std::string("no ") + kContextName + " context (" + SDL_GetError() + ")";
    // The window goes too, because its pixel format was chosen with the multisample attributes.
    // The next attempt needs a fresh one.
    SDL_DestroyWindow(impl->window);
    impl->window = nullptr;
  }
  if (!impl->context) return nullptr;
  // Asks what was really granted, which may differ from the number requested.
  int samples = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
  Debug::LogVerbose(samples > 1 ? "Multisampling " + std::to_string(samples) + "x" : std::string("No multisampling on this display"));
  // The assignment also clears a message left by a failed multisampled attempt, so `error` is
  // empty on success.
  if (error = ContextProblem(); !error.empty()) return nullptr;
  SDL_GL_SetSwapInterval(0);  // the frame loop paces itself to the target frame rate
  // The constructor is private, so std::make_unique cannot call it.
  std::unique_ptr<Window> window(new Window(std::move(impl)));
  if (!options.iconFile.empty()) window->SetIcon(options.iconFile);
  // Screen gets its size and origin before the caller has the window; later changes arrive through
  // PumpEvents.
  window->UpdateScreen();
  return window;
}

Window::Window(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) { g_current = this; }

// `_impl` is destroyed after this body, so Current() is already null while SDL is torn down.
Window::~Window() {
  if (g_current == this) g_current = nullptr;
}

Window* Window::Current() { return g_current; }
void* Window::sdlWindow() const { return _impl->window; }
void* Window::glContext() const { return _impl->context; }

// Measured in pixels, which on a high-DPI display can exceed the window's size in screen units.
glm::ivec2 Window::drawableSize() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(_impl->window, &width, &height);
  return {width, height};
}

// Packed as x, y, width, height, so UpdateScreen reads the size from z and w.
glm::ivec4 Window::gameArea() const {
  const glm::ivec2 size = drawableSize();
  const WindowFit::Area area = WindowFit::GameArea(size.x, size.y);
  return {area.x, area.y, area.width, area.height};
}

void Window::UpdateScreen() const {
  const glm::ivec4 area = gameArea();
  Screen::SetSize(area.z, area.w);
  Screen::SetOrigin(area.x, area.y);
}

// The window manager shows it in the title bar and the task switcher (_NET_WM_ICON on X11).
void Window::SetIcon(const std::string& file) {
  std::string problem;
  std::optional<RgbaImage> image = PngFile::Read(file, problem);
  if (!image) {
    Debug::LogWarning("The window icon " + file + " cannot be read: " + problem);
    return;
  }
  // The surface borrows the image's pixels instead of copying them, so `image` has to outlive it.
  // The pitch is 4 bytes per pixel: a 32-pixel row takes 128 bytes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image->pixels.data(), image->width, image->height, 32,
                                                            image->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Debug::LogWarning("The window icon " + file + " cannot be used: " + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(_impl->window, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
}

// Drains the whole queue even after a close request, so events behind it are still delivered.
bool Window::PumpEvents(const std::function<void(const void* sdlEvent)>& unconsumed) {
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    const auto hooks = _impl->eventHooks;  // a hook may remove itself
    bool consumed = false;
    for (const auto& hook : hooks) {
      // The first hook to return true ends the round: later hooks and `unconsumed` don't get the
      // event.
      if (hook.function(&event)) {
        consumed = true;
        break;
      }
    }
    // Close and resize are handled even when a hook consumed the event, so a tool cannot keep the
    // window open or leave Screen outdated.
    if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      open = false;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      UpdateScreen();  // before anyone reads positions against it
    }
    if (!consumed) unconsumed(&event);
  }
  return open;
}

int Window::AddEventHook(std::function<bool(const void* sdlEvent)> hook) {
  // Both kinds of hook draw from one counter starting at 1, so a handle is unique across them: an
  // event hook may get 1 and the next overlay hook 2.
  _impl->eventHooks.push_back({++_impl->nextHandle, std::move(hook)});
  return _impl->nextHandle;
}

void Window::RemoveEventHook(int handle) {
  // An unknown handle matches nothing and is ignored.
  std::erase_if(_impl->eventHooks, [handle](const auto& h) { return h.handle == handle; });
}

int Window::AddOverlayHook(std::function<void()> hook) {
  _impl->overlayHooks.push_back({++_impl->nextHandle, std::move(hook)});
  return _impl->nextHandle;
}

void Window::RemoveOverlayHook(int handle) {
  std::erase_if(_impl->overlayHooks, [handle](const auto& h) { return h.handle == handle; });
}

void Window::RunOverlayHooks() {
  // Works on a copy, so hooks may add or remove hooks while running. One added now is first called
  // in the next run.
  const auto hooks = _impl->overlayHooks;
  for (const auto& hook : hooks) hook.function();
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(_impl->window); }
