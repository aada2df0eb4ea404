#include "ui_toolkit/UiToolkitTypes.h"

#include "foundation/FoundationTypes.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "ui_toolkit/LoadingSpinner.h"
#include "ui_toolkit/QuillButton.h"
#include "ui_toolkit/ScreenFader.h"

void RegisterUiToolkitTypes() {
  RegisterUiTypes();
  RegisterFoundationTypes();  // the sound manager the buttons play through
  TypeRegistry::Instance().Add<Quillbox::UserInterfaces::ScreenFader>("ScreenFader");
  TypeRegistry::Instance().Add<Quillbox::UserInterfaces::QuillButton>("QuillButton");
  TypeRegistry::Instance().Add<Quillbox::UserInterfaces::LoadingSpinner>("LoadingSpinner");
}
