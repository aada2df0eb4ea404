#pragma once
// The UI's place in the frame loop (one per runtime). In Render, just before the renderer, it
// lays out every canvas, rebuilds the graphics that changed and fills one DrawList2D with all screen-space
// canvases, lowest sort order first, so the top-most triangles come last (not on a renderer that
// draws nothing, where nobody would see it). The renderer draws that list over the
// scene:   render.AddOverlaySource([] { auto* ui = UiSystem::Current(); return ui ? &ui->drawList() : nullptr; });
// The world-space canvases go into a DrawList3D that the renderer draws into the scene.
// Pointer input is handled by the EventSystem component at the start of the Update phase.
// Creating one registers the UI component types.
#include <memory>
#include <vector>

#include "platform/core/RuntimeSystem.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/WorldCanvasList.h"

class Graphic;
class Runtime;
class Texture;

class UiSystem final : public RuntimeSystem {
 public:
  explicit UiSystem(Runtime& runtime);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The most recently created UI system that still exists; null when there is none.
  static UiSystem* Current();

  void Render() override;

  // Lays every canvas out as it is now (the event system does this before it looks for targets).
  const CanvasLayout& LayOut();
  // The list filled by the last Render; its textures stay alive until the next one.
  const DrawList2D& drawList() const { return _drawList; }
  // The world-space canvases of the last Render, in world coordinates.
  const DrawList3D& worldDrawList() const { return _world.drawList(); }
  FontLibrary& fonts() { return _fonts; }

 private:
  struct Drawn {
    Graphic* graphic;
    const std::vector<Vertex2D>* vertices;
    uint64_t revision;
    bool clipped;
    Rect clip;
  };
  struct Listed {
    const Graphic* graphic;
    uint64_t revision;
    bool clipped;
    Rect clip;
  };

  void FillDrawList();
  void CollectVertices();
  // The vertices cut to `clip`, in this frame's buffer number `slot`.
  const std::vector<Vertex2D>& Clipped(const std::vector<Vertex2D>& vertices, const Rect& clip, size_t slot);
  bool SameAsLastList() const;
  void Append(const std::vector<Vertex2D>& vertices, std::shared_ptr<const Texture> texture, bool coverage);

  Runtime& _runtime;
  UiSystem* _previous = nullptr;
  FontLibrary _fonts;
  CanvasLayout _layout;
  DrawList2D _drawList;
  WorldCanvasList _world;
  std::vector<std::shared_ptr<const Texture>> _drawnTextures;
  std::vector<Drawn> _drawing;  // this frame's
  std::vector<Listed> _listed;  // what the list holds
  // This frame's clipped copies of the vertices of masked graphics; each buffer stays in place.
  std::vector<std::unique_ptr<std::vector<Vertex2D>>> _clippedBuffers;

};
