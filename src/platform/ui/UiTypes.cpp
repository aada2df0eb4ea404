/*
 * Registers the UI's component types and its sprite loader with the registries that loading goes
 * through. RegisterUiTypes first brings in the render types, then adds the loader and the
 * components, bases ahead of the types derived from them. LoadSprite runs later, once for each
 * sprite asked for, and leans on the texture loader registered here.
 */
#include "platform/ui/UiTypes.h"

#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

// A sprite shares the texture loaded from the same PNG.
std::shared_ptr<Asset> LoadSprite(const std::string&, const std::string& assetPath, LoadErrors& errors) {
  // Going through Resources rather than reading the file here is what lets a sprite and a plain
  // use of the picture share one texture.
  std::shared_ptr<Texture> texture = Resources::Load<Texture>(assetPath);
  if (!texture) {
    // The asset path comes without its extension, so the message puts it back.
    errors.Add(assetPath + ".png", "", "cannot be read as a texture");
    return nullptr;
  }
  return std::make_shared<Sprite>(std::move(texture));
}

}  // namespace

void RegisterUiTypes() {
  RegisterRenderTypes();  // the PNG texture loader that sprites use
  Resources::RegisterLoader(Sprite::kAssetKind, {".png"}, LoadSprite);
  TypeRegistry& registry = TypeRegistry::Instance();
  // A type that derives from another listed here belongs below its base.
  registry.Add<RectTransform>("RectTransform");
  registry.Add<Canvas>("Canvas");
  registry.Add<CanvasScaler>("CanvasScaler");
  registry.Add<CanvasGroup>("CanvasGroup");
  registry.Add<Graphic>("Graphic");  // before the graphics, which inherit its fields
  registry.Add<Image>("Image");
  registry.Add<RawImage>("RawImage");
  registry.Add<Text>("Text");
  registry.Add<RichText>("RichText");
  registry.Add<Selectable>("Selectable");  // before the controls
  registry.Add<Button>("Button");
  registry.Add<Toggle>("Toggle");
  registry.Add<Slider>("Slider");
  registry.Add<EventTrigger>("EventTrigger");
  registry.Add<EventSystem>("EventSystem");
  registry.Add<RectMask2D>("RectMask2D");
  registry.Add<ScrollRect>("ScrollRect");
}
