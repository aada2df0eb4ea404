/*
 * Marks the graphic's vertices dirty when the effect is enabled or disabled; without a graphic it
 * does nothing.
 */
#include "platform/ui/BaseMeshEffect.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

Graphic* BaseMeshEffect::graphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::OnEnable() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
  if (Graphic* g = graphic()) g->SetVerticesDirty();
}
