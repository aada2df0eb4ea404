/*
 * Registers the render and audio types first, then adds VideoPlayer to the type registry by name.
 */
#include "platform/video/VideoTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/audio/AudioTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/video/VideoPlayer.h"

void RegisterVideoTypes() {
  RegisterRenderTypes();
  RegisterAudioTypes();
  TypeRegistry::Instance().Add<VideoPlayer>("VideoPlayer");
}
