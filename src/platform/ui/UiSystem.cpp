/*
 * Turns the laid-out canvases into one indexed triangle list for the screen. Render lays out,
 * collects the visible graphics' vertices into `_drawing`, compares that with `_listed`, the
 * record of what the draw list was built from, and refills the list only when they differ.
 * `_drawing` merely points at vertices held by the graphics or `_clippedBuffers`, so it must be
 * used before the next collection.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <numeric>

#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiClip.h"
#include "platform/ui/UiTypes.h"

namespace {
UiSystem* g_current = nullptr;

glm::vec2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }
}  // namespace

UiSystem::UiSystem(Runtime& runtime) : _runtime(runtime) {
  RegisterUiTypes();
  _previous = g_current;
  g_current = this;
  _runtime.AddSystem(*this);
}

UiSystem::~UiSystem() {
  _runtime.RemoveSystem(*this);
  if (g_current == this) g_current = _previous;
}

UiSystem* UiSystem::Current() { return g_current; }

const CanvasLayout& UiSystem::LayOut() {
  _layout.Build(ScreenSize());
  return _layout;
}

// Drawing work, so it is timed with the draw, and it sees the frame's destroyed objects gone.
void UiSystem::Render() {
  // Headless, nobody sees the list; the event system lays the canvases out for itself.
  if (const RenderSystem* render = RenderSystem::Current(); render && !render->DrawsFrames()) return;
  LayOut();
  FillDrawList();
}

// A settled UI keeps last frame's list as it is.
void UiSystem::FillDrawList() {
  CollectVertices();
  // Comes before the early return because world canvases share this atlas and may add glyphs while
  // the screen's list stays the same.
  _fonts.atlas().Commit();
  if (SameAsLastList()) return;
  _drawList.Clear();
  _drawnTextures.clear();
  _listed.clear();
  for (const Drawn& d : _drawing) {
    Append(*d.vertices, d.graphic->mainTexture(), d.graphic->coverageTexture());
    _listed.push_back({d.graphic, d.revision, d.clipped, d.clip});
  }
}

void UiSystem::CollectVertices() {
  // A text that grows the glyph atlas moves the glyphs of texts built before it: build again.
  for (int pass = 0; pass < 2; ++pass) {
    // Read before the world canvases are collected, as their texts can grow the atlas too. If it
    // is 3 here and 4 after the loop, everything is built once more.
    const uint64_t atlasGeneration = _fonts.atlas().generation();
    _world.Collect(_fonts);
    _drawing.clear();
    size_t clippedCount = 0;
    for (const CanvasLayout::Entry& entry : _layout.entries()) {
      Graphic* graphic = entry.graphic.get();
      if (!graphic || entry.group.alpha <= 0.0f) continue;
      const MeshContext context{entry.placement.rect, entry.pixelsPerUnit, &_fonts};
      const std::vector<Vertex2D>* vertices = &graphic->ScreenVertices(entry.placement, entry.group.alpha, context);
      if (entry.clipped) vertices = &Clipped(*vertices, entry.clip, clippedCount++);
      if (!vertices->empty()) {
        _drawing.push_back({graphic, vertices, graphic->screenRevision(), entry.clipped, entry.clip});
      }
    }
    if (_fonts.atlas().generation() == atlasGeneration) return;
  }
}

const std::vector<Vertex2D>& UiSystem::Clipped(const std::vector<Vertex2D>& vertices, const Rect& clip, size_t slot) {
  // Slots count up from 0 in each pass, so `slot` is at most one past the end. The unique_ptr
  // keeps buffers that `_drawing` already points at in place when the outer vector grows.
  if (slot == _clippedBuffers.size()) _clippedBuffers.push_back(std::make_unique<std::vector<Vertex2D>>());
  std::vector<Vertex2D>& out = *_clippedBuffers[slot];
  out.clear();
  UiClip::AppendClipped(vertices, clip, out);
  return out;
}

bool UiSystem::SameAsLastList() const {
  // Length and order count too, so a graphic that vanished or changed places forces a refill.
  // Textures are not compared: a new one shows only through the graphic's revision.
  return std::equal(_drawing.begin(), _drawing.end(), _listed.begin(), _listed.end(), [](const Drawn& d, const Listed& l) {
    return d.graphic == l.graphic && d.revision == l.revision && d.clipped == l.clipped && d.clip == l.clip;
  });
}

void UiSystem::Append(const std::vector<Vertex2D>& vertices, std::shared_ptr<const Texture> texture, bool coverage) {
  const auto first = static_cast<uint32_t>(_drawList.vertices.size());
  _drawList.vertices.insert(_drawList.vertices.end(), vertices.begin(), vertices.end());
  _drawList.indices.resize(_drawList.indices.size() + vertices.size());
  std::iota(_drawList.indices.end() - static_cast<std::ptrdiff_t>(vertices.size()), _drawList.indices.end(), first);
  DrawCommand2D* last = _drawList.commands.empty() ? nullptr : &_drawList.commands.back();
  // Only the last command may grow, since joining an earlier one would change what lies on top.
  // With 6 vertices listed, 6 more get indices 6 to 11; a matching command goes from 6 to 12
  // indices, otherwise a new one starts at index 6.
  if (last && last->texture == texture.get() && last->alphaTexture == coverage) {
    last->indexCount += static_cast<uint32_t>(vertices.size());
    return;
  }
  const auto firstIndex = static_cast<uint32_t>(_drawList.indices.size() - vertices.size());
  _drawList.commands.push_back({texture.get(), firstIndex, static_cast<uint32_t>(vertices.size()), coverage});
  if (texture) _drawnTextures.push_back(std::move(texture));
}
