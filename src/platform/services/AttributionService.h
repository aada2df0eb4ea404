#pragma once
// Local stand-in for an install-attribution SDK: the first start in a data folder records the
// install, every start is counted, both in "<data>/attribution.json"
//   { "appToken", "environment", "installTime", "starts", "lastStartTime" }.
#include <string>
#include <string_view>

namespace Services::Attribution {

enum class Environment { Sandbox, Production };
enum class LogLevel { Verbose, Info, Warn, Error, Suppress };

struct AttributionConfig {
  std::string appToken;
  Environment environment = Environment::Sandbox;
  LogLevel logLevel = LogLevel::Info;  // Suppress: the SDK writes nothing to the log
};

class AttributionService {
 public:
  static constexpr std::string_view FileName = "attribution.json";

  // Once per process; a later call is ignored, as is a config without an app token.
  static void Start(const AttributionConfig& config);
  static bool IsStarted();
};

}  // namespace Services::Attribution
