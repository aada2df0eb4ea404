/*
 * Checks an assets directory offline and gathers the problems as a list instead of stopping at the
 * first. Run lists the files, loads the Japanese catalogue, then sends each file through
 * CheckFile, which picks the checks by folder and extension; sounds the game refers to by
 * identifier are looked up afterwards. JSON assets are checked twice over: once by the real
 * loader, then as raw JSON, walked node by node for rules the loader does not cover. Problems
 * collect in _problems through the whole pass, and RunAssetCheck prints them and turns them into
 * an exit status.
 */
#include "workbench/AssetChecker.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <variant>

#include "game_common/ConstValue.h"
#include "game_common/Language.h"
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
  // A tag newly used by the game must be added here as well, or CheckTags reports the prefabs that
  // carry it.
  static const std::set<std::string, std::less<>> tags{
      "Untagged", "MainCamera", Tags::Goal, Tags::AspirationArea, Tags::Aspirator, Tags::Bullet, Tags::PlayerUnit,
      Tags::EnemyGroupActivation, Tags::Enemy, Tags::Object, Tags::EnemyBullet, Tags::WatchTower};
  return tags;
}

// A text field of a node, or "" when it is missing or not text (the loader says what is wrong).
std::string TextField(const nlohmann::json& node, const char* key) {
  const auto value = node.find(key);
  return value != node.end() && value->is_string() ? value->get<std::string>() : std::string();
}

// Sees only components written on this very node, not those that come from its nested prefab or
// its children.
bool HasComponent(const nlohmann::json& node, std::string_view type) {
  const auto components = node.find("components");
  if (components == node.end() || !components->is_array()) return false;
  return std::any_of(components->begin(), components->end(),
                     [&](const nlohmann::json& c) { return c.is_object() && TextField(c, "type") == type; });
}

std::string NameOf(const nlohmann::json& node) { return TextField(node, "name"); }

// Searches a loaded prefab rather than JSON, because the outer file gives only the path of what it
// nests. Components without type information are skipped.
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
    // A nested prefab that cannot be loaded counts as holding no enemy, but the children written
    // here are still searched.
    const std::shared_ptr<Prefab> nested = Resources::Load<Prefab>(prefab->get<std::string>());
    if (nested && NestedHasEnemy(nested->root)) return true;
  }
  const auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return false;
  return std::any_of(children->begin(), children->end(), HoldsEnemy);
}

// Turns a file's relative path into the name Resources loads it by: "Textures/UI/icon.png" becomes
// "Textures/UI/icon". Only the last extension goes, and generic_string keeps forward slashes on
// Windows too.
std::string AssetPathOf(const fs::path& relative) { return (relative.parent_path() / relative.stem()).generic_string(); }

}  // namespace

std::optional<nlohmann::json> AssetChecker::ReadJson(const fs::path& file, std::string& error) {
  return JsonText::ReadFile(file, error);
}

std::vector<LoadError> AssetChecker::Run() {
  _problems.clear();
  _filesChecked = 0;
  _json.clear();
  _mechanics.clear();
  Debug::SetSilent(true);  // every problem is listed below; the log would say each twice
  std::vector<fs::path> files;
  std::error_code walkError;
  // With the error code passed in, a directory that cannot be opened ends the walk instead of
  // throwing. The files found up to then are still checked, and the failure is added to the list
  // below.
  for (fs::recursive_directory_iterator it(_root, walkError), end; !walkError && it != end; it.increment(walkError)) {
    if (it->is_regular_file()) files.push_back(fs::relative(it->path(), _root));
  }
  if (walkError) Add(_root.string(), "", "cannot be listed: " + walkError.message());
  // Must come before the files, since CheckText compares against _japanese and does nothing while
  // it is empty.
  LoadCatalog();
  // Directory order is unspecified, so sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) CheckFile(file);
  CheckSounds();
  CheckHints();
  Debug::SetSilent(false);
  return _problems;
}

// Checks one file, given relative to the root. It does not load the catalogue, so translations are
// judged by what _japanese already holds, and _filesChecked keeps counting up from its earlier
// value.
std::vector<LoadError> AssetChecker::Check(const fs::path& file) {
  _problems.clear();
  Debug::SetSilent(true);
  CheckFile(file);
  Debug::SetSilent(false);
  return _problems;
}

void AssetChecker::CheckFile(const fs::path& file) {
  // The path must not be empty, because its first part is read without a test. That part is the
  // top folder, which decides between the branches below.
  const std::string top = file.begin()->string();
  const std::string ext = file.extension().string();
  // File rules come first: when they handle a file, none of the later branches sees it. A file
  // that matches no branch is passed over and not counted.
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
    // A failed load that left no details still gets an entry, so it cannot pass as a good file.
    if (errors.empty()) Add(file, "", "cannot be loaded");
  }
  std::string error;
  // Read again even after a failed load, so that wrong tags and missing translations show up in
  // the same run as the loader's errors.
  const std::optional<nlohmann::json> document = JsonText::ReadFile(_root / file, error);
  if (!document || !document->is_object()) return;  // the loader has said why
  // A "type" at the top marks a data asset rather than a tree of nodes, so the node checks do not
  // apply; only stage orders get a further check.
  if (document->contains("type")) {
    if (assetPath.starts_with("Confs/StageOrder")) CheckStageOrder(assetPath);
    return;
  }
  CheckTags(*document, file, "");
  CheckTexts(*document, file, "");
  if (assetPath.starts_with("Prefabs/Stages/")) CheckLayout(assetPath, *document);
}

void AssetChecker::LoadCatalog() {
  // Cleared first, so a catalogue that is missing or damaged leaves none behind. That gives one
  // problem for the catalogue instead of one for each text in the assets.
  _japanese.reset();
  const std::string file = std::string(App::Libs::Language::CatalogPath) + ".po";
  std::ifstream in(_root / file, std::ios::binary);
  if (!in) {
    Add(file, "", "cannot be read: the Japanese texts are missing");
    return;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The parser returns either a message saying what is wrong or the catalogue itself.
  auto parsed = TextCatalog::ParsePo(bytes);
  if (const auto* problem = std::get_if<std::string>(&parsed)) {
    Add(file, "", "is damaged: " + *problem);
    return;
  }
  _japanese = std::get<TextCatalog>(std::move(parsed));
}

// Texts of letters need their Japanese; numbers and signs read the same in both languages.
void AssetChecker::CheckText(const nlohmann::json& fields, const std::string& file, const std::string& pointer) {
  if (!_japanese || !fields.is_object()) return;
  // The names cover all the text component types together; a field that a component does not have
  // is skipped.
  for (const char* field : {"_text", "_pointer", "_keyboard", "_pad"}) {
    const auto value = fields.find(field);
    if (value == fields.end() || !value->is_string()) continue;
    const std::string text = value->get<std::string>();
    // "12:30" has no letters and passes, while "Level 3" is looked up. The cast is needed because
    // isalpha is undefined for negative values, which bytes of non-ASCII characters can have where
    // char is signed.
    const bool hasLetters = std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    if (hasLetters && !_japanese->Find(text)) {
      Add(file, pointer + "/" + field, "the text \"" + text + "\" has no Japanese translation in " + App::Libs::Language::CatalogPath + ".po");
    }
  }
}

// Walks the node tree and extends the pointer on the way down, so a problem names its exact place:
// the first component of the root's third child gives "/children/2/components/0", to which
// CheckText adds "/_text".
void AssetChecker::CheckTexts(const nlohmann::json& node, const std::string& file, const std::string& pointer) {
  static const std::set<std::string, std::less<>> kTextTypes{"Text", "RichText", "DevicePrompt"};
  if (!node.is_object()) return;
  if (const auto components = node.find("components"); components != node.end() && components->is_array()) {
    for (size_t i = 0; i < components->size(); ++i) {
      const nlohmann::json& c = (*components)[i];
      if (c.is_object() && kTextTypes.contains(TextField(c, "type"))) CheckText(c, file, pointer + "/components/" + std::to_string(i));
    }
  }
  if (const auto overrides = node.find("overrides"); overrides != node.end() && overrides->is_object()) {
    // Keyed by type, or by a path in the template and the type ("Caption:Text").
    for (const auto& [key, fields] : overrides->items()) {
      // Takes what follows the last colon: in "Caption:Text" the colon is at 7, so the type starts
      // at 8. A key without a colon is the type as a whole.
      const std::string type = key.substr(key.rfind(':') == std::string::npos ? 0 : key.rfind(':') + 1);
      if (kTextTypes.contains(type)) CheckText(fields, file, pointer + "/overrides/" + key);
    }
  }
  const auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return;
  for (size_t i = 0; i < children->size(); ++i) CheckTexts((*children)[i], file, pointer + "/children/" + std::to_string(i));
}

// Settings are not loaded as assets, so the only demand made here is that the file can be read as
// JSON.
void AssetChecker::CheckSettings(const fs::path& file) {
  ++_filesChecked;
  std::string error;
  if (!JsonText::ReadFile(_root / file, error)) Add(file.generic_string(), "", error);
}

// A missing tag, or one that is not text, is passed over. Nested prefabs are not followed, since
// their own files get the same walk when Run reaches them.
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
  // The component must be written on the root node itself; one that sits on a child or comes
  // through a nested prefab does not count.
  if (!HasComponent(document, "Stage")) Add(file, "/components", "a layout needs a Stage component on its root");
  CheckZones(document, file, "");
}

void AssetChecker::CheckZones(const nlohmann::json& node, const std::string& file, const std::string& pointer) {
  if (!node.is_object()) return;
  // Each zone is judged on its own, and an enemy at any depth below it is enough, so a zone around
  // another zone passes on the inner one's enemies. A problem on the root is reported at "/", as
  // its pointer is empty.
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
  // CheckJsonAsset has already reported a failed load, so nothing is added here.
  if (!order) return;
  const std::string file = assetPath + ".json";
  if (order->Order.size() != static_cast<size_t>(ConstValue::NumStageData)) {
    Add(file, "/Order", "has " + std::to_string(order->Order.size()) + " entries, the game expects " +
                            std::to_string(ConstValue::NumStageData));
  }
  for (size_t i = 0; i < order->Order.size(); ++i) {
    const std::string layout = App::GameScene::Controllers::GameSceneController::StagePathPrefix + std::to_string(order->Order[i]);
    // Only the existence of the layout is tested; its contents are checked when the walk reaches
    // that file. Repeated entries are accepted.
    if (!fs::is_regular_file(_root / (layout + ".json"))) {
      Add(file, "/Order/" + std::to_string(i), "layout " + std::to_string(order->Order[i]) + " has no file " + layout + ".json");
    }
  }
}

// Works from the identifiers in the code toward the files, which the walk cannot do: it sees only
// files that exist. Either extension is enough.
void AssetChecker::CheckSounds() {
  for (const char* id : App::Libs::SoundIds::All) {
    const std::string path = std::string("Sounds/") + id;
    if (!fs::is_regular_file(_root / (path + ".wav")) && !fs::is_regular_file(_root / (path + ".ogg"))) {
      Add(path, "", "the game plays this sound but there is no " + path + ".wav or .ogg");
    }
  }
}

// An empty pointer means the problem concerns the file as a whole.
void AssetChecker::Add(const std::string& file, const std::string& pointer, const std::string& message) {
  _problems.push_back({file, pointer, message});
}

// Returns 0 when nothing was found and 1 otherwise, whatever the number of problems, so it can
// serve directly as a process exit status.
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
