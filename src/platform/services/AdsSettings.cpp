/*
 * Turns the JSON tunables into an AdsSettings that is usable whatever the file holds. Read starts
 * from the defaults and lets a Reader overwrite them key by key, collecting problems instead of
 * stopping at the first. Load wraps it for the running game and reports what was collected, while
 * the asset check passes its own problem list and drops the settings.
 */
#include "platform/services/AdsSettings.h"

#include <nlohmann/json.hpp>

#include "platform/assets/FileRules.h"
#include "platform/assets/ValueRule.h"
#include "platform/core/Debug.h"
#include "platform/core/JsonText.h"

namespace Services::Ads {
namespace {

using nlohmann::json;

// Holds references only, so it must not outlive the name, document and problem list that Read
// gives it. Its readers share one pattern: an absent key returns silently, a bad value is noted,
// and the target is written only after every check has passed.
struct Reader {
  const std::string& file;
  const json& root;
  LoadErrors& problems;

  void Complain(const std::string& key, const std::string& why) const {
    problems.Add(file, "/" + key, why + "; the default is used");
  }

  void Number(const std::string& key, float& value, const ValueRule& rule) const {
    const auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_number()) return Complain(key, "is not a number");
    // A rule returns the problem it found, or nothing when the value is fine. The type is tested
    // first, so the rule sees numbers only.
    if (const auto problem = rule(*it)) return Complain(key, *problem);
    value = it->get<float>();
  }

  void Whole(const std::string& key, int& value, int max) const {
    const auto it = root.find(key);
    if (it == root.end()) return;
    // A value written as 3.0 is refused too, because the parser stores it as floating point.
    if (!it->is_number_integer()) return Complain(key, "is not a whole number");
    // Read in the wider type so that the range check comes before narrowing: 3000000000 is refused
    // rather than wrapped into an int.
    const long long number = it->get<long long>();
    if (number < 0 || number > max) return Complain(key, "must lie between 0 and " + std::to_string(max));
    value = static_cast<int>(number);
  }

  void Flag(const std::string& key, bool& value) const {
    const auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_boolean()) return Complain(key, "is not true or false");
    value = it->get<bool>();
  }

  void UnitRates(std::map<std::string, float>& rates) const {
    const auto it = root.find("unitFillRates");
    if (it == root.end()) return;
    if (!it->is_object()) return Complain("unitFillRates", "is not an object of ad unit ids");
    const ValueRule chance = ValueRules::Between(0, 1);
    for (const auto& [unit, rate] : it->items()) {
      // One bad entry costs only itself. With "a": 0.5 and "b": 7, a keeps its 0.5 while b is left
      // out and falls back to fillRate.
      if (!rate.is_number() || chance(rate)) {
        Complain("unitFillRates/" + unit, "must be a number from 0 to 1");
        continue;
      }
      rates[unit] = rate.get<float>();
    }
  }
};

constexpr double kLongestWaitSeconds = 3600.0;
constexpr int kHighestLevel = 1000000;

}  // namespace

// With fillRate 0.9 and an entry of 0.0 for one unit, that unit never fills and the others still
// fill nine times in ten.
float AdsSettings::FillRateOf(const std::string& adUnitId) const {
  const auto it = unitFillRates.find(adUnitId);
  return it == unitFillRates.end() ? fillRate : it->second;
}

AdsSettings AdsSettings::Read(const std::filesystem::path& file, const std::string& name, LoadErrors& problems) {
  AdsSettings settings;
  std::string error;
  const std::optional<json> root = JsonText::ReadFile(file, error);
  // Covers both a file that couldn't be parsed, where error has the reason, and valid JSON of
  // another kind, such as an array.
  if (!root || !root->is_object()) {
    problems.Add(name, "", (root ? "is not a JSON object" : error) + "; the ads stand-in uses its built-in tunables");
    return settings;
  }
  const Reader reader{name, *root, problems};
  const ValueRule wait = ValueRules::Between(0, kLongestWaitSeconds);
  const ValueRule chance = ValueRules::Between(0, 1);
  reader.Number("initDelaySeconds", settings.initDelaySeconds, wait);
  reader.Number("fillRate", settings.fillRate, chance);
  reader.UnitRates(settings.unitFillRates);
  reader.Number("loadLatencySeconds", settings.loadLatencySeconds, wait);
  reader.Number("displaySeconds", settings.displaySeconds, wait);
  reader.Number("displayFailureRate", settings.displayFailureRate, chance);
  reader.Flag("autoClose", settings.autoClose);
  reader.Whole("interstitialFromLevel", settings.interstitialFromLevel, kHighestLevel);
  reader.Number("interstitialIntervalSeconds", settings.interstitialIntervalSeconds, wait);
  return settings;
}

AdsSettings AdsSettings::Load(const std::filesystem::path& file) {
  // The overload with an error code doesn't throw; a failed lookup counts as a missing file.
  std::error_code ignored;
  if (!std::filesystem::exists(file, ignored)) {
    Debug::LogWarning(file.string() + " cannot be read; the ads stand-in uses its built-in tunables");
    return {};
  }
  LoadErrors problems;
  AdsSettings settings = Read(file, file.string(), problems);
  problems.Report();
  return settings;
}

void AdsSettings::RegisterCheck() {
  FileRules::Add(kFile, [](const std::filesystem::path& file, const std::string& relative, LoadErrors& problems) {
    Read(file, relative, problems);
  });
}

}  // namespace Services::Ads
