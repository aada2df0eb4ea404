#pragma once
// Where the terms of use are kept.
namespace App::Settings {

struct TermsOfServiceInfo {
  static constexpr const char* TextAsset = "Text/agreement_appstore";
};

}  // namespace App::Settings
