/*
 * Sorts behaviours by their runtime type into one live list per kind, adding or removing them as
 * they go live or stop.
 */
#include "platform/render/RenderRegistry.h"

#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace {

template <class T>
bool Track(LiveList<T>& list, Behaviour& behaviour, bool live) {
  // Needs the complete object: called from a base destructor, the cast would fail and the pointer
  // would stay listed.
  T* item = dynamic_cast<T*>(&behaviour);
  if (!item) return false;
  if (live) {
    list.Add(item);
  } else {
    list.Remove(item);
  }
  return true;
}

}  // namespace

void RenderRegistry::LiveChanged(Behaviour& behaviour, bool live) {
  // Stops at the first matching type, even if its list did not change.
  Track(_renderers, behaviour, live) || Track(_particles, behaviour, live) || Track(_lines, behaviour, live) ||
      Track(_lights, behaviour, live) || Track(_cameras, behaviour, live) || Track(_shadows, behaviour, live);
}
