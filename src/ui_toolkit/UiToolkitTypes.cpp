#include "ui_toolkit/UiToolkitTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/ui/UiTypes.h"
#include "ui_toolkit/ScreenFader.h"

void RegisterUiToolkitTypes() {
  RegisterUiTypes();
  TypeRegistry::Instance().Add<Quillbox::UserInterfaces::ScreenFader>("ScreenFader");
}
