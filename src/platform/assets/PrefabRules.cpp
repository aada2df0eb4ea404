/*
 * Keeps one check per folder prefix in a shared map and runs, in folder order, those whose prefix
 * begins the asset path.
 */
#include "platform/assets/PrefabRules.h"

#include <map>

namespace {

std::map<std::string, PrefabRules::Check>& Checks() {
  static std::map<std::string, PrefabRules::Check> checks;
  return checks;
}

}  // namespace

// Adding a second check for the same folder replaces the first.
void PrefabRules::Add(const std::string& folder, Check check) { Checks()[folder] = std::move(check); }

void PrefabRules::Run(const std::string& assetPath, const PrefabNode& root, const std::string& file, LoadErrors& problems) {
  for (const auto& [folder, check] : Checks()) {
    if (assetPath.starts_with(folder)) check(root, file, problems);
  }
}
