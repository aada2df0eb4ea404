/*
 * Resets a frame before the next gather; assigning a fresh setup drops the previous camera, light
 * and fog.
 */
#include "platform/render/RenderFrame.h"

void RenderFrame::Clear() {
  setup = FrameSetup{};
  opaque.clear();
  transparent.clear();
  shadows.clear();
  effects.clear();
  worldLists.clear();
  overlays.clear();
  particleCount = 0;
  lineCount = 0;
}
