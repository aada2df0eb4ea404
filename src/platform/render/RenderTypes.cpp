/*
 * Connects the render layer to the asset system: a loader turns PNG files into textures, and each
 * component or asset type is registered under a name. Registration has to come before data files
 * that use these names are read.
 */
#include "platform/render/RenderTypes.h"

#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/HumanFigure.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngFile.h"
#include "platform/render/SceneRenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Texture.h"

namespace {

std::shared_ptr<Asset> LoadPngTexture(const std::string& file, const std::string& assetPath, LoadErrors& errors) {
  std::string problem;
  std::optional<RgbaImage> image = PngFile::Read(file, problem);
  // A file that cannot be read is reported under its asset path with the reader's message, and the
  // null result tells the caller there is no texture.
  if (!image) {
    errors.Add(assetPath + ".png", "", problem);
    return nullptr;
  }
  // The pixel buffer is moved into the texture rather than copied; width and height are plain
  // numbers, unaffected by the move.
  return std::make_shared<Texture>(image->width, image->height, std::move(image->pixels));
}

}  // namespace

void RegisterRenderTypes() {
  Resources::RegisterLoader(Texture::kAssetKind, {".png"}, LoadPngTexture);
  TypeRegistry& registry = TypeRegistry::Instance();
  // These strings are what data files write as "type", so renaming one breaks the files that use
  // it.
  registry.Add<Camera>("Camera");
  registry.Add<Light>("Light");
  registry.Add<Renderer>("Renderer");  // before the renderers, which inherit its fields
  registry.Add<MeshRenderer>("MeshRenderer");
  registry.Add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  registry.Add<ParticleSystem>("ParticleSystem");
  registry.Add<LineRenderer>("LineRenderer");
  registry.Add<BlobShadow>("BlobShadow");
  registry.Add<HumanFigure>("HumanFigure");
  registry.Add<SceneRenderSettings>("SceneRenderSettings");
  registry.Add<Material>("Material");
}
