#pragma once
// A component that rewrites the mesh of the graphic on its object each time that mesh is built
// (colours, positions, uvs). Enabling or disabling the effect rebuilds the graphic.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/UIVertex.h"

class Graphic;

class BaseMeshEffect : public Behaviour {
 public:
  // The triangle stream of the graphic, in the graphic's own space.
  virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;

  Graphic* graphic() const;
  bool IsActive() const { return isActiveAndEnabled(); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  BaseMeshEffect() = default;
};
