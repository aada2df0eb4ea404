#include "platform/services/AdsSettings.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"

namespace Services::Ads {
namespace {

using nlohmann::json;

std::string Plain(float number) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(number));
  return text;
}

struct Reader {
  const std::string& file;
  const json& root;

  void Complain(const std::string& key, const std::string& why) const {
    Debug::LogError(file + ": \"" + key + "\" " + why + "; the default is used");
  }

  void Number(const std::string& key, float& value, float max) const {
    const auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_number()) return Complain(key, "is not a number");
    const double number = it->get<double>();
    if (!(number >= 0.0 && number <= max)) return Complain(key, "must lie between 0 and " + Plain(max));
    value = static_cast<float>(number);
  }

  void Whole(const std::string& key, int& value, int max) const {
    const auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_number_integer()) return Complain(key, "is not a whole number");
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
    for (const auto& [unit, rate] : it->items()) {
      if (!rate.is_number() || !(rate.get<double>() >= 0.0 && rate.get<double>() <= 1.0)) {
        Complain("unitFillRates." + unit, "must be a number between 0 and 1");
        continue;
      }
      rates[unit] = rate.get<float>();
    }
  }
};

constexpr float kLongestWaitSeconds = 3600.0f;
constexpr int kHighestLevel = 1000000;

}  // namespace

float AdsSettings::FillRateOf(const std::string& adUnitId) const {
  const auto it = unitFillRates.find(adUnitId);
  return it == unitFillRates.end() ? fillRate : it->second;
}

AdsSettings AdsSettings::Load(const std::filesystem::path& file) {
  AdsSettings settings;
  std::ifstream in(file);
  const std::string name = file.string();
  if (!in) {
    Debug::LogWarning(name + " cannot be read; the ads stand-in uses its built-in tunables");
    return settings;
  }
  const json root = json::parse(in, nullptr, false);
  if (!root.is_object()) {
    Debug::LogError(name + " is not a JSON object; the ads stand-in uses its built-in tunables");
    return settings;
  }
  const Reader reader{name, root};
  reader.Number("initDelaySeconds", settings.initDelaySeconds, kLongestWaitSeconds);
  reader.Number("fillRate", settings.fillRate, 1.0f);
  reader.UnitRates(settings.unitFillRates);
  reader.Number("loadLatencySeconds", settings.loadLatencySeconds, kLongestWaitSeconds);
  reader.Number("displaySeconds", settings.displaySeconds, kLongestWaitSeconds);
  reader.Number("displayFailureRate", settings.displayFailureRate, 1.0f);
  reader.Flag("autoClose", settings.autoClose);
  reader.Whole("interstitialFromLevel", settings.interstitialFromLevel, kHighestLevel);
  reader.Number("interstitialIntervalSeconds", settings.interstitialIntervalSeconds, kLongestWaitSeconds);
  return settings;
}

}  // namespace Services::Ads
