/*
 * Draws the debug panel and the mediation debugger over the game with ImGui, and feeds ImGui the
 * window's events. Attach starts ImGui and its two backends, and the constructor then hooks into
 * the window. From there OnEvent handles F1, follows the pointer and passes events on while a
 * window is open, and OnOverlay checks the long press and draws the frame. Whether a window is
 * open lives in DebugPanel and MediationDebugger, not here, so other code can open or close them
 * too.
 */
#include "platform/services/DebugPanelOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <string>

#include "platform/core/Debug.h"
#include "platform/render/Gl.h"
#include "platform/render/Window.h"
#include "platform/services/DebugPanel.h"
#include "platform/services/DebugPanelFont.h"
#include "platform/services/MediationDebugger.h"

namespace {

constexpr float kFontPixels = 20.0f;  // large enough to hit with a finger on a phone-sized window

void LoadFont() {
  ImGuiIO& io = ImGui::GetIO();
  const auto font = DebugPanelFont::Choose();
  // With no font added, ImGui falls back to its built-in one.
  if (!font) return;
  // ImGui loads just the glyphs in these ranges, so the Japanese ones are needed for Japanese
  // names to show even when the font has them.
  const ImWchar* ranges = font->japanese ? io.Fonts->GetGlyphRangesJapanese() : io.Fonts->GetGlyphRangesDefault();
  if (!io.Fonts->AddFontFromFileTTF(font->file.c_str(), kFontPixels, nullptr, ranges)) {
    Debug::LogWarning("Debug panel: the font " + font->file + " cannot be read; it uses ImGui's own font");
  }
}

bool IsMouseEvent(Uint32 type) {
  return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP || type == SDL_MOUSEWHEEL;
}

bool IsKeyboardEvent(Uint32 type) { return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT; }

bool AnyWindowOpen() { return DebugPanel::IsOpen() || MediationDebugger::IsOpen(); }

}  // namespace

// Each failure undoes the steps that had succeeded, in reverse order, and returns null. The object
// is created last, so its destructor can count on both backends running.
std::unique_ptr<DebugPanelOverlay> DebugPanelOverlay::Attach(Window& window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing written beside the game
  ImGui::StyleColorsDark();
  if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.sdlWindow()), window.glContext())) {
    Debug::LogError("Debug panel: ImGui cannot start on the window");
    ImGui::DestroyContext();
    return nullptr;
  }
  if (!ImGui_ImplOpenGL3_Init(kGlslVersion)) {
    Debug::LogError("Debug panel: ImGui cannot start on the OpenGL context");
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return nullptr;
  }
  LoadFont();
  return std::unique_ptr<DebugPanelOverlay>(new DebugPanelOverlay(window));
}

DebugPanelOverlay::DebugPanelOverlay(Window& window) : _window(window) {
  // Both hooks capture this, so the overlay must not outlive the window, nor the hooks the
  // overlay.
  _eventHook = _window.AddEventHook([this](const void* event) { return OnEvent(event); });
  _overlayHook = _window.AddOverlayHook([this] { OnOverlay(); });
}

DebugPanelOverlay::~DebugPanelOverlay() {
  // The hooks go first so that no callback can reach ImGui once it is shut down; the backends then
  // go before the context they live in.
  _window.RemoveEventHook(_eventHook);
  _window.RemoveOverlayHook(_overlayHook);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// Returns true when the overlay takes the event for itself: an F1 press, or mouse and keyboard
// input that ImGui wants while a window is open.
bool DebugPanelOverlay::OnEvent(const void* sdlEvent) {
  const auto& event = *static_cast<const SDL_Event*>(sdlEvent);
  // Comes before the returns below, so the button state stays right whether or not a window is
  // open.
  TrackPointer(sdlEvent);
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1) {
    // Key repeats are swallowed without toggling, or holding F1 would make the panel flicker.
    if (!event.key.repeat) DebugPanel::Toggle();
    return true;
  }
  if (!AnyWindowOpen()) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  return (IsMouseEvent(event.type) && io.WantCaptureMouse) || (IsKeyboardEvent(event.type) && io.WantCaptureKeyboard);
}

// The long press is watched on the raw events: the game's input may not see them.
void DebugPanelOverlay::TrackPointer(const void* sdlEvent) {
  const auto& event = *static_cast<const SDL_Event*>(sdlEvent);
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(static_cast<SDL_Window*>(_window.sdlWindow()), &windowWidth, &windowHeight);
  // Guards the divisions below against a window of zero size.
  if (windowWidth <= 0 || windowHeight <= 0) return;
  const glm::vec2 drawable = _window.drawableSize();
  const auto toScreen = [&](int x, int y) {
    // Scales window units to drawable pixels and flips y to a bottom-left origin. In a 540 x 960
    // window with a 1080 x 1920 drawable, (10, 20) becomes (20, 1880).
    return glm::vec2(x * drawable.x / windowWidth, drawable.y - y * drawable.y / windowHeight);
  };
  if (event.type == SDL_MOUSEMOTION) _pointer.position = toScreen(event.motion.x, event.motion.y);
  if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) && event.button.button == SDL_BUTTON_LEFT) {
    _pointer.held = event.type == SDL_MOUSEBUTTONDOWN;
    _pointer.position = toScreen(event.button.x, event.button.y);
  }
}

void DebugPanelOverlay::OnOverlay() {
  const float height = static_cast<float>(_window.drawableSize().y);
  // Fed on each overlay call rather than on events, since a finger held still sends none while the
  // time runs. It comes before the open check, so the panel appears in the same frame.
  if (_gesture.Feed(_pointer, height, static_cast<double>(SDL_GetTicks64()) / 1000.0)) DebugPanel::Open();
  if (!AnyWindowOpen()) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  if (DebugPanel::IsOpen()) DrawPanel();
  if (MediationDebugger::IsOpen()) DrawMediationDebugger();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugPanelOverlay::DrawPanel() {
  const glm::vec2 screen = _window.drawableSize();
  // The position and size apply at first use only, so a window the user has moved stays put; with
  // no ini file, the next launch starts from these again.
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(screen.x, screen.y * 0.6f), ImGuiCond_FirstUseEver);
  bool open = true;
  if (ImGui::Begin("Debug", &open)) {
    for (const DebugPanelOptions::Category& category : DebugPanel::Categories()) {
      if (!ImGui::CollapsingHeader(category.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
      for (const DebugPanelOption* option : category.options) {
        // The option's address serves as its ID, so two options with the same name do not share
        // widget state.
        ImGui::PushID(option);
        DrawOption(*option);
        ImGui::PopID();
      }
    }
  }
  // ImGui needs End after Begin even when Begin returns false for a collapsed window.
  ImGui::End();
  if (!open) DebugPanel::Close();
}

void DebugPanelOverlay::DrawMediationDebugger() {
  const glm::vec2 screen = _window.drawableSize();
  // On a screen 1920 high it starts at 672 and ends at 1632, overlapping the panel's 0 to 1152 but
  // leaving the panel's top in reach.
  ImGui::SetNextWindowPos(ImVec2(0.0f, screen.y * 0.35f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(screen.x, screen.y * 0.5f), ImGuiCond_FirstUseEver);
  bool open = true;
  if (ImGui::Begin("Mediation debugger", &open)) {
    for (const MediationDebugger::Section& section : MediationDebugger::Report()) {
      if (!ImGui::CollapsingHeader(section.title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
      // The line goes in as an argument, not as the format, so a percent sign in it is printed as
      // it is.
      for (const std::string& line : section.lines) ImGui::TextWrapped("%s", line.c_str());
    }
  }
  ImGui::End();
  if (!open) MediationDebugger::Close();
}

// Reads the value afresh for each draw and writes it back only when the widget reports a change,
// so an untouched option never calls its setter.
void DebugPanelOverlay::DrawOption(const DebugPanelOption& option) {
  const char* label = option.displayName().c_str();
  const DebugPanelOption::Range& range = option.range();
  switch (option.kind()) {
    case DebugPanelOption::Kind::Int: {
      int value = static_cast<int>(option.Value());
      const int step = static_cast<int>(range.increment);
      // The last argument is ImGui's fast step, used with Ctrl held: an increment of 5 steps by 5
      // or by 50.
      if (ImGui::InputInt(label, &value, step, step * 10)) option.SetValue(value);
      break;
    }
    case DebugPanelOption::Kind::Float: {
      float value = static_cast<float>(option.Value());
      // Two decimals give "%.2f", so a step of 0.01 stays visible.
      const std::string format = "%." + std::to_string(option.Decimals()) + "f";
      const auto step = static_cast<float>(range.increment);
      if (ImGui::InputFloat(label, &value, step, step * 10.0f, format.c_str())) option.SetValue(value);
      break;
    }
    case DebugPanelOption::Kind::Toggle: {
      bool on = option.IsOn();
      if (ImGui::Checkbox(label, &on)) option.SetOn(on);
      break;
    }
    case DebugPanelOption::Kind::Text:
      ImGui::LabelText(label, "%s", option.ReadText().c_str());
      break;
    case DebugPanelOption::Kind::Button:
      if (ImGui::Button(label, ImVec2(-1.0f, 0.0f))) option.Press();
      break;
  }
}
