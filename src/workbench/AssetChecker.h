#pragma once
// --check-assets: loads every scene, prefab and data asset under the assets folder and lists every
// problem in one run, each with its file and JSON path: what the loader refuses (unreadable JSON,
// unknown types, fields or layers, values against their rules, references and assets that resolve
// to nothing, layouts past their limits), what the readers of settings and videos refuse (their
// own functions, registered with FileRules), tags no code
// compares, stage-order entries with no layout, layouts without a Stage, zones with no enemies,
// settings that do not parse, the game's sounds that are missing, and mechanics whose first layout
// in a stage order lacks their hint sign. Needs the game's types registered and the asset layer
// pointed at the folder.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/assets/LoadErrors.h"

class AssetChecker {
 public:
  explicit AssetChecker(std::filesystem::path assetsDirectory) : _root(std::move(assetsDirectory)) {}

  std::vector<LoadError> Run();
  // The problems of one file, named by its path under the assets folder.
  std::vector<LoadError> Check(const std::filesystem::path& file);
  int filesChecked() const { return _filesChecked; }

 private:
  void CheckFile(const std::filesystem::path& file);
  void CheckJsonAsset(const std::string& assetPath);
  void CheckSettings(const std::filesystem::path& file);
  void CheckTags(const nlohmann::json& node, const std::string& file, const std::string& pointer);
  void CheckLayout(const std::string& assetPath, const nlohmann::json& document);
  void CheckZones(const nlohmann::json& node, const std::string& file, const std::string& pointer);
  void CheckStageOrder(const std::string& assetPath);
  void CheckSounds();
  // AssetCheckerHints.cpp: a template with a Hint is a mechanic; in every stage order the first
  // layout that holds it must carry a HintSign for it with the template's text.
  void CheckHints();
  void CheckHintOrder(const std::string& orderPath, const std::vector<int>& order);
  void CheckSignTexts(const nlohmann::json& node, const std::string& file, const std::string& pointer);
  const std::set<std::string>& MechanicsOf(const std::string& templatePath);
  void CollectMechanics(const nlohmann::json& node, std::set<std::string>& into);
  std::optional<std::string> HintOf(const std::string& templatePath);
  const nlohmann::json* Json(const std::string& assetPath);
  static std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, std::string& error);
  void Add(const std::string& file, const std::string& pointer, const std::string& message);

  std::filesystem::path _root;
  std::vector<LoadError> _problems;
  int _filesChecked = 0;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> _json;  // by asset path; null when unreadable
  std::map<std::string, std::set<std::string>> _mechanics;     // by template path
};

// Runs the check, prints each problem and a summary; exit code 0 when clean, 1 otherwise.
int RunAssetCheck(const std::string& assetsDirectory);
