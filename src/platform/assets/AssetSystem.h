#pragma once
// Connects the asset layer to a runtime: the assets folder, scene loading from Scenes/<name>,
// asynchronous loads completed at the start of each frame, and the layer names.
#include <string>

#include "platform/core/RuntimeSystem.h"

class Runtime;

class AssetSystem final : public RuntimeSystem {
 public:
  AssetSystem(Runtime& runtime, const std::string& assetsDirectory);
  ~AssetSystem() override;
  void BeforeFrame() override;

 private:
  Runtime& _runtime;
};
