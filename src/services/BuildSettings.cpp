/*
 * Turns a JSON file of release values into a settings object whose fields are each either well
 * formed or empty. Load parses the file and passes every key through Read, which pairs a form
 * check with the log text for a failure, so one bad value leaves the others usable. Instance keeps
 * the result of the last load and loads again when the assets root has changed.
 */
#include "services/BuildSettings.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/JsonText.h"

namespace App::Libs {
namespace {

using nlohmann::json;

constexpr size_t kMaxUrlLength = 2048;

// Plain range tests keep to ASCII whatever the locale; a negative char, as in UTF-8 text, fails
// them all.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLowerHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }
bool IsKeyChar(char c) { return IsDigit(c) || IsLower(c) || IsUpper(c) || c == '-' || c == '_'; }
bool IsTokenChar(char c) { return IsDigit(c) || IsLower(c); }

// all_of accepts an empty string, so it is the exact length that rejects a missing value.
bool Made(const std::string& text, size_t length, bool (*allowed)(char)) {
  return text.size() == length && std::all_of(text.begin(), text.end(), allowed);
}

bool IsHttpsAddress(const std::string& text) {
  constexpr std::string_view scheme = "https://";
  if (text.size() > kMaxUrlLength || !text.starts_with(scheme)) return false;
  const std::string rest = text.substr(scheme.size());
  if (rest.empty() || rest.front() == '/' || rest.front() == '.') return false;
  // Spaces, quotes, backslashes and non-ASCII letters are not listed, so an address has to carry
  // them percent-encoded.
  constexpr std::string_view marks = "-._~:/?#[]@!$&'()*+,;=%";
  return std::all_of(rest.begin(), rest.end(), [&](char c) {
    return IsDigit(c) || IsLower(c) || IsUpper(c) || marks.find(c) != std::string_view::npos;
  });
}

bool IsContactAddress(const std::string& text) { return IsHttpsAddress(text) || BuildSettings::IsShippedPage(text); }

// One key with its check; form and consequence complete the log line, as in: "contactUrl" is
// missing; the contact page cannot be opened.
struct Field {
  const char* key;
  std::function<bool(const std::string&)> valid;
  const char* form;
  const char* consequence;
};

std::string Read(const json& root, const std::string& file, const Field& field) {
  const auto it = root.find(field.key);
  // A value of another type, such as a number, becomes an empty string, which the checks used
  // below all refuse. It is then reported as having the wrong form, not as missing.
  const std::string value = it != root.end() && it->is_string() ? it->get<std::string>() : std::string();
  if (field.valid(value)) return value;
  const std::string problem = it == root.end() ? "is missing" : "must be " + std::string(field.form);
  Debug::LogError(file + ": \"" + field.key + "\" " + problem + "; " + field.consequence);
  return {};
}

}  // namespace

BuildSettings BuildSettings::Load(const std::filesystem::path& file) {
  std::string error;
  const std::optional<json> parsed = JsonText::ReadFile(file, error);
  const std::string name = file.string();
  // The error text is used only when parsing failed; a valid file holding, say, an array gets its
  // own wording.
  if (!parsed || !parsed->is_object()) {
    Debug::LogError(name + " " + (parsed ? "is not a JSON object" : error) +
                    "; ads, attribution and the contact page are off");
    return {};
  }
  const json& root = *parsed;
  BuildSettings settings;
  settings.AdsSdkKey = Read(root, name, {"adsSdkKey", [](const std::string& v) { return Made(v, 86, IsKeyChar); },
                                         "86 letters, digits, '-' or '_'", "no ad will load"});
  // Shared by the three ad units; capital A to F fails.
  const auto unitId = [](const std::string& v) { return Made(v, 16, IsLowerHex); };
  settings.AdUnits.Interstitial = Read(root, name, {"interstitialAdUnitId", unitId, "16 lowercase hexadecimal digits",
                                                    "interstitial ads are switched off"});
  settings.AdUnits.FooterBanner = Read(root, name, {"footerBannerAdUnitId", unitId, "16 lowercase hexadecimal digits",
                                                    "the banner is switched off"});
  settings.AdUnits.RewardedAd = Read(root, name, {"rewardedAdUnitId", unitId, "16 lowercase hexadecimal digits",
                                                  "rewarded ads are switched off"});
  settings.AttributionAppToken =
      Read(root, name, {"attributionAppToken", [](const std::string& v) { return Made(v, 12, IsTokenChar); },
                        "12 lowercase letters and digits", "attribution is not started"});
  settings.ContactUrl = Read(root, name, {"contactUrl", IsContactAddress,
                                          "an https:// address or a page of the assets such as Help/contact.html",
                                          "the contact page cannot be opened"});
  return settings;
}

// Walks the path part by part. For "Help/contact.html" (17 characters) the parts are 0 to 4 and 5
// to 17, then start becomes 18 and the loop ends. A leading or doubled slash gives an empty part
// and is refused.
bool BuildSettings::IsShippedPage(const std::string& path) {
  if (path.size() > kMaxUrlLength || !path.ends_with(".html")) return false;
  size_t start = 0;
  while (start <= path.size()) {
    // After the last slash find returns npos, which min turns into the end of the path.
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string part = path.substr(start, end - start);
    const bool plain = std::all_of(part.begin(), part.end(), [](char c) {
      return IsDigit(c) || IsLower(c) || IsUpper(c) || c == '_' || c == '-' || c == '.';
    });
    if (part.empty() || part == "." || part == ".." || !plain) return false;
    start = end + 1;
  }
  return true;
}

const BuildSettings& BuildSettings::Instance() {
  static std::string loadedFrom;
  static BuildSettings settings;
  // The folder is noted before loading, so a file that fails to load is logged once, not at every
  // call. A reload assigns into the same object, and references handed out earlier then show the
  // new values.
  if (loadedFrom != Resources::root()) {
    loadedFrom = Resources::root();
    settings = Load(std::filesystem::path(loadedFrom) / "Settings/build.json");
  }
  return settings;
}

}  // namespace App::Libs
