/*
 * Adds the window components to the shared type registry by name, after the UI toolkit types, then
 * registers the ads and analytics settings checks.
 */
#include "services/ServiceTypes.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/services/AdsSettings.h"
#include "platform/services/AnalyticsSettings.h"
#include "services/AgreementWindow.h"
#include "services/CommonTextWindow.h"
#include "services/SettingController.h"
#include "ui_toolkit/UiToolkitTypes.h"

void RegisterServiceTypes() {
  RegisterUiToolkitTypes();  // the buttons and UI controls of their templates
  TypeRegistry& registry = TypeRegistry::Instance();
  // The string is the registered name, so renaming the class alone leaves it unchanged.
  registry.Add<App::Scripts::Libs::CommonTextWindow>("CommonTextWindow");
  registry.Add<App::Agreements::AgreementWindow>("AgreementWindow");
  registry.Add<App::Settings::SettingController>("SettingController");
  Services::Ads::AdsSettings::RegisterCheck();
  Services::Analytics::AnalyticsSettings::RegisterCheck();
}
