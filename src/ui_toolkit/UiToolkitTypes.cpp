/*
 * Makes the toolkit's components known to the type registry under the names that data files use
 * for them. One call also brings in the platform UI, video and foundation types, so a caller needs
 * no other registration for the toolkit.
 */
#include "ui_toolkit/UiToolkitTypes.h"

#include "foundation/FoundationTypes.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "ui_toolkit/LoadingSpinner.h"
#include "platform/video/VideoTypes.h"
#include "ui_toolkit/AdaptiveCanvasScaler.h"
#include "ui_toolkit/DevicePrompt.h"
#include "ui_toolkit/GaugeBar.h"
#include "ui_toolkit/GradientColor.h"
#include "ui_toolkit/QuillButton.h"
#include "ui_toolkit/QuillDialog.h"
#include "ui_toolkit/QuillNumber.h"
#include "ui_toolkit/QuillNumberText.h"
#include "ui_toolkit/TapEffect.h"
#include "ui_toolkit/VideoPlay.h"
#include "ui_toolkit/ScreenFader.h"

void RegisterUiToolkitTypes() {
  RegisterUiTypes();
  RegisterVideoTypes();
  RegisterFoundationTypes();  // the sound manager the buttons play through
  // The strings are what data refers to, so changing one breaks the files that still use the old
  // name, even if the class keeps its own.
  TypeRegistry::Instance().Add<Quillbox::UserInterfaces::ScreenFader>("ScreenFader");
  TypeRegistry::Instance().Add<Quillbox::UserInterfaces::QuillButton>("QuillButton");
  TypeRegistry::Instance().Add<Quillbox::UserInterfaces::LoadingSpinner>("LoadingSpinner");
  TypeRegistry::Instance().Add<Quillbox::UserInterfaces::QuillDialog>("QuillDialog");
  TypeRegistry::Instance().Add<Quillbox::UserInterfaces::AdaptiveCanvasScaler>("AdaptiveCanvasScaler");
  TypeRegistry::Instance().Add<Quillbox::UserInterfaces::TapEffects::TapEffect>("TapEffect");
  // The concrete class is registered, since the IQuillNumber interface it implements is abstract
  // and cannot be created.
  TypeRegistry::Instance().Add<Quillbox::UserInterfaces::QuillNumberImpl::QuillNumberText>("QuillNumberText");
  TypeRegistry::Instance().Add<Quillbox::UserInterfaces::QuillNumber>("QuillNumber");
  TypeRegistry::Instance().Add<Quillbox::UserInterfaces::GaugeBar>("GaugeBar");
  // The asset checker looks for this same name when it checks translations, so the two must change
  // together.
  TypeRegistry::Instance().Add<Quillbox::UserInterfaces::DevicePrompt>("DevicePrompt");
  TypeRegistry::Instance().Add<Quillbox::Effects::GradientColor>("GradientColor");
  TypeRegistry::Instance().Add<Quillbox::VideoPlayers::VideoPlay>("VideoPlay");
}
