#include "workbench/AssetChecker.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "game_common/ConstValue.h"
#include "game_common/SoundIds.h"
#include "game_flow/GameSceneController.h"
#include "platform/assets/FileRules.h"
#include "platform/assets/Prefab.h"
#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/core/JsonText.h"
#include "services/StageOrder.h"

namespace {

namespace fs = std::filesystem;
using App::Libs::ConstValue;

// The tags the game compares, and the runtime's own.
const std::set<std::string, std::less<>>& KnownTags() {
  using Tags = ConstValue::Tags;
  static const std::set<std::string, std::less<>> tags{
      "Untagged", "MainCamera", Tags::Goal, Tags::AspirationArea, Tags::Aspirator, Tags::Bullet, Tags::PlayerUnit,
      Tags::EnemyGroupActivation, Tags::Enemy, Tags::Object, Tags::EnemyBullet, Tags::WatchTower};
  return tags;
}

bool HasComponent(const nlohmann::json& node, std::string_view type) {
  const auto components = node.find("components");
  if (components == node.end() || !components->is_array()) return false;
  return std::any_of(components->begin(), components->end(), [&](const nlohmann::json& c) {
    if (!c.is_object()) return false;
    const auto name = c.find("type");  // any value: the loader says what is wrong with it
    return name != c.end() && name->is_string() && name->get<std::string>() == type;
  });
}

std::string NameOf(const nlohmann::json& node) {
  const auto name = node.find("name");
  return name != node.end() && name->is_string() ? name->get<std::string>() : std::string();
}

bool NestedHasEnemy(const PrefabNode& node) {
  for (const TypeInfo* type : node.EffectiveComponents()) {
    if (type && type->name == "Enemy") return true;
  }
  const std::vector<const PrefabNode*> children = node.EffectiveChildren();
  return std::any_of(children.begin(), children.end(), [](const PrefabNode* child) { return NestedHasEnemy(*child); });
}

// An enemy on this node or anywhere below it, authored here or inside a nested prefab.
bool HoldsEnemy(const nlohmann::json& node) {
  if (!node.is_object()) return false;
  if (HasComponent(node, "Enemy")) return true;
  if (const auto prefab = node.find("prefab"); prefab != node.end() && prefab->is_string()) {
    const std::shared_ptr<Prefab> nested = Resources::Load<Prefab>(prefab->get<std::string>());
    if (nested && NestedHasEnemy(nested->root)) return true;
  }
  const auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return false;
  return std::any_of(children->begin(), children->end(), HoldsEnemy);
}

std::string AssetPathOf(const fs::path& relative) { return (relative.parent_path() / relative.stem()).generic_string(); }

}  // namespace

std::optional<nlohmann::json> AssetChecker::ReadJson(const fs::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    error = std::string("is not valid JSON: ") + e.what();
    return std::nullopt;
  }
}

std::vector<LoadError> AssetChecker::Run() {
  _problems.clear();
  _filesChecked = 0;
  _json.clear();
  _mechanics.clear();
  Debug::SetSilent(true);  // every problem is listed below; the log would say each twice
  std::vector<fs::path> files;
  std::error_code walkError;
  for (fs::recursive_directory_iterator it(_root, walkError), end; !walkError && it != end; it.increment(walkError)) {
    if (it->is_regular_file()) files.push_back(fs::relative(it->path(), _root));
  }
  if (walkError) Add(_root.string(), "", "cannot be listed: " + walkError.message());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) CheckFile(file);
  CheckSounds();
  CheckHints();
  Debug::SetSilent(false);
  return _problems;
}

std::vector<LoadError> AssetChecker::Check(const fs::path& file) {
  _problems.clear();
  Debug::SetSilent(true);
  CheckFile(file);
  Debug::SetSilent(false);
  return _problems;
}

void AssetChecker::CheckFile(const fs::path& file) {
  const std::string top = file.begin()->string();
  const std::string ext = file.extension().string();
  if (LoadErrors problems; FileRules::Run(_root / file, file.generic_string(), problems)) {
    ++_filesChecked;
    _problems.insert(_problems.end(), problems.all().begin(), problems.all().end());
  } else if (top == "Settings" && ext == ".json") {
    CheckSettings(file);
  } else if (ext == ".json") {
    CheckJsonAsset(AssetPathOf(file));
  } else if ((top == "Textures" && ext == ".png") || (top == "Sounds" && (ext == ".wav" || ext == ".ogg"))) {
    ++_filesChecked;
    const std::string path = AssetPathOf(file);
    if (!Resources::LoadAny(path, top == "Textures" ? "texture" : "audio")) {
      Add(file.generic_string(), "", "cannot be loaded: " + Resources::LastError(path));
    }
  }
}

void AssetChecker::CheckJsonAsset(const std::string& assetPath) {
  ++_filesChecked;
  const std::string file = assetPath + ".json";
  if (!Resources::LoadAny(assetPath, "json")) {
    const std::vector<LoadError> errors = Resources::LastErrors(assetPath);
    _problems.insert(_problems.end(), errors.begin(), errors.end());
    if (errors.empty()) Add(file, "", "cannot be loaded");
  }
  std::string error;
  const std::optional<nlohmann::json> document = JsonText::ReadFile(_root / file, error);
  if (!document || !document->is_object()) return;  // the loader has said why
  if (document->contains("type")) {
    if (assetPath.starts_with("Confs/StageOrder")) CheckStageOrder(assetPath);
    return;
  }
  CheckTags(*document, file, "");
  if (assetPath.starts_with("Prefabs/Stages/")) CheckLayout(assetPath, *document);
}

void AssetChecker::CheckSettings(const fs::path& file) {
  ++_filesChecked;
  std::string error;
  if (!JsonText::ReadFile(_root / file, error)) Add(file.generic_string(), "", error);
}

void AssetChecker::CheckTags(const nlohmann::json& node, const std::string& file, const std::string& pointer) {
  if (!node.is_object()) return;
  if (const auto tag = node.find("tag"); tag != node.end() && tag->is_string() && !KnownTags().contains(tag->get<std::string>())) {
    Add(file, pointer + "/tag", "unknown tag '" + tag->get<std::string>() + "'");
  }
  const auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return;
  for (size_t i = 0; i < children->size(); ++i) CheckTags((*children)[i], file, pointer + "/children/" + std::to_string(i));
}

void AssetChecker::CheckLayout(const std::string& assetPath, const nlohmann::json& document) {
  const std::string file = assetPath + ".json";
  if (!HasComponent(document, "Stage")) Add(file, "/components", "a layout needs a Stage component on its root");
  CheckZones(document, file, "");
}

void AssetChecker::CheckZones(const nlohmann::json& node, const std::string& file, const std::string& pointer) {
  if (!node.is_object()) return;
  if (HasComponent(node, "StageZone") && !HoldsEnemy(node)) {
    Add(file, pointer.empty() ? "/" : pointer, "the zone '" + NameOf(node) + "' has no enemies, so it can never be cleared");
  }
  const auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return;
  for (size_t i = 0; i < children->size(); ++i) CheckZones((*children)[i], file, pointer + "/children/" + std::to_string(i));
}

void AssetChecker::CheckStageOrder(const std::string& assetPath) {
  using App::Scripts::GameScene::Libs::StageOrder;
  const std::shared_ptr<StageOrder> order = Resources::Load<StageOrder>(assetPath);
  if (!order) return;
  const std::string file = assetPath + ".json";
  if (order->Order.size() != static_cast<size_t>(ConstValue::NumStageData)) {
    Add(file, "/Order", "has " + std::to_string(order->Order.size()) + " entries, the game expects " +
                            std::to_string(ConstValue::NumStageData));
  }
  for (size_t i = 0; i < order->Order.size(); ++i) {
    const std::string layout = App::GameScene::Controllers::GameSceneController::StagePathPrefix + std::to_string(order->Order[i]);
    if (!fs::is_regular_file(_root / (layout + ".json"))) {
      Add(file, "/Order/" + std::to_string(i), "layout " + std::to_string(order->Order[i]) + " has no file " + layout + ".json");
    }
  }
}

void AssetChecker::CheckSounds() {
  for (const char* id : App::Libs::SoundIds::All) {
    const std::string path = std::string("Sounds/") + id;
    if (!fs::is_regular_file(_root / (path + ".wav")) && !fs::is_regular_file(_root / (path + ".ogg"))) {
      Add(path, "", "the game plays this sound but there is no " + path + ".wav or .ogg");
    }
  }
}

void AssetChecker::Add(const std::string& file, const std::string& pointer, const std::string& message) {
  _problems.push_back({file, pointer, message});
}

int RunAssetCheck(const std::string& assetsDirectory) {
  AssetChecker checker(assetsDirectory);
  const std::vector<LoadError> problems = checker.Run();
  for (const LoadError& problem : problems) std::printf("%s\n", problem.ToString().c_str());
  if (problems.empty()) {
    std::printf("assets OK: %d files checked in %s\n", checker.filesChecked(), assetsDirectory.c_str());
    return 0;
  }
  std::printf("%zu problem%s in the assets (%d files checked in %s)\n", problems.size(), problems.size() == 1 ? "" : "s",
              checker.filesChecked(), assetsDirectory.c_str());
  return 1;
}
