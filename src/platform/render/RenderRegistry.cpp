/*
 * Sorts behaviours by their dynamic type into one list per render kind, adding them as they go
 * live and removing them as they stop.
 */
#include "platform/render/RenderRegistry.h"

#include <algorithm>

#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace {

template <class T>
bool Track(std::vector<T*>& list, Behaviour& behaviour, bool live) {
  T* item = dynamic_cast<T*>(&behaviour);
  if (!item) return false;
  if (live) {
    // A repeated live notice must not list an item twice, or it would be gathered twice a frame.
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  } else {
    std::erase(list, item);
  }
  return true;
}

}  // namespace

void RenderRegistry::LiveChanged(Behaviour& behaviour, bool live) {
  // The chain stops at the first list whose type fits, even if that list did not change.
  Track(_renderers, behaviour, live) || Track(_particles, behaviour, live) || Track(_lines, behaviour, live) ||
      Track(_lights, behaviour, live) || Track(_cameras, behaviour, live) || Track(_shadows, behaviour, live);
}
