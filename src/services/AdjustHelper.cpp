/*
 * Completes the attribution configuration, log level included, before handing it over, since the
 * service is started with it.
 */
#include "services/AdjustHelper.h"

#include "platform/services/AttributionService.h"

namespace App::Libs {

void AdjustHelper::Start(const std::string& appToken) {
  using namespace Services::Attribution;
  AttributionConfig config{appToken, Environment::Production};
  config.logLevel = LogLevel::Suppress;
  AttributionService::Start(config);
}

}  // namespace App::Libs
