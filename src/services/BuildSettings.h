#pragma once
// The values chosen per release, from Settings/build.json: the ads SDK key, the three ad unit
// ids, the attribution app token and the contact page address. Each is checked against its form;
// a missing or wrong one is logged, naming the key, and read as empty, which switches off what
// needs it (an empty ad unit id switches that kind of ad off).
#include <filesystem>
#include <string>

#include "services/AdUnitIds.h"

namespace App::Libs {

struct BuildSettings {
  std::string AdsSdkKey;            // 86 of A-Z a-z 0-9 - _
  AdUnitIds AdUnits;                // 16 lowercase hexadecimal digits each
  std::string AttributionAppToken;  // 12 lowercase letters and digits
  std::string ContactUrl;           // an https address, or a page shipped in the assets (HelpPage)

  // The help page shipped with the game, the contact page unless the settings name another.
  static constexpr const char* HelpPage = "Help/contact.html";
  // A page of the assets folder: a relative path of letters, digits, '_', '-' and '.' parts
  // (none of them "." or ".."), ending in ".html".
  static bool IsShippedPage(const std::string& path);

  static BuildSettings Load(const std::filesystem::path& file);
  // Settings/build.json of the current assets folder, read once per folder.
  static const BuildSettings& Instance();
};

}  // namespace App::Libs
