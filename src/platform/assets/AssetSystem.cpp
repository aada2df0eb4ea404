/*
 * Prepares asset loading for a runtime and hooks it into the frame. The constructor points the
 * resource layer at the assets folder, loads the layer names, installs the scene loader and
 * registers the system last; from then on asynchronous loads complete before each frame. The
 * runtime must outlive this object, because the destructor unregisters through the stored
 * reference.
 */
#include "platform/assets/AssetSystem.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Runtime.h"
#include "platform/core/JsonText.h"

namespace {

void LoadLayerNames(const std::string& assetsDirectory) {
  const std::string file = assetsDirectory + "/Settings/physics.json";
  if (!std::filesystem::exists(file)) return;
  std::string error;
  const std::optional<nlohmann::json> settings = JsonText::ReadFile(file, error);
  if (!settings) return Debug::LogError("Settings/physics.json: the layer names cannot be read: it " + error);
  try {
    const nlohmann::json& layers = settings->at("layers");
    std::array<std::string, LayerMask::kLayerCount> names;
    // A list shorter than kLayerCount leaves the remaining names empty, and entries beyond it are
    // ignored. The local array is handed over only when complete, so an exception changes no
    // names.
    for (size_t i = 0; i < layers.size() && i < names.size(); ++i) names[i] = layers.at(i).get<std::string>();
    LayerMask::SetLayerNames(names);
  } catch (const nlohmann::json::exception& e) {
    Debug::LogError("Settings/physics.json: the layer names cannot be read: " + std::string(e.what()));
  }
}

}  // namespace

AssetSystem::AssetSystem(Runtime& runtime, const std::string& assetsDirectory) : _runtime(runtime) {
  Resources::SetRoot(assetsDirectory);
  LoadLayerNames(assetsDirectory);
  _runtime.SetSceneLoader([](const std::string& name) -> std::function<void(Scene&)> {
    const std::string path = "Scenes/" + name;
    std::shared_ptr<Prefab> scene = Resources::Load<Prefab>(path);
    if (!scene) {
      const std::string why = Resources::LastError(path);
      Debug::LogError("Scene '" + name + "' cannot be loaded: " + (why.empty() ? "there is no " + path + ".json" : why));
      return {};
    }
    // The callable shares ownership of the compiled scene, which keeps it alive until the runtime
    // drops the callable.
    return [scene](Scene& target) { InstantiateSceneRoots(*scene, target); };
  });
  _runtime.AddSystem(*this);
}

AssetSystem::~AssetSystem() { _runtime.RemoveSystem(*this); }

void AssetSystem::BeforeFrame() { Resources::CompleteAsyncLoads(); }
