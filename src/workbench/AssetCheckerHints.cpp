// The hint signs: every mechanic (a template with a Hint) is explained where a player first meets
// it, in every stage order, because the orders put the layouts in different places.
#include <nlohmann/json.hpp>

#include "game_flow/GameSceneController.h"
#include "platform/assets/Resources.h"
#include "services/StageOrder.h"
#include "workbench/AssetChecker.h"

namespace {

namespace fs = std::filesystem;
// Compared as an exact string with a node's "prefab" value, so a template that is itself built on
// this one does not count as a sign.
constexpr const char* kSignTemplate = "Prefabs/UI/HintSign";

// Looks only at the node's own list and does not follow its "prefab", so an inherited component is
// not found. The result points into the document and lives no longer than it.
const nlohmann::json* ComponentOf(const nlohmann::json& node, std::string_view type) {
  const auto components = node.find("components");
  if (components == node.end() || !components->is_array()) return nullptr;
  for (const nlohmann::json& component : *components) {
    if (!component.is_object()) continue;
    const auto name = component.find("type");  // any value: the loader says what is wrong with it
    if (name != component.end() && name->is_string() && name->get<std::string>() == type) return &component;
  }
  return nullptr;
}

const nlohmann::json* Children(const nlohmann::json& node) {
  const auto children = node.find("children");
  return children != node.end() && children->is_array() ? &*children : nullptr;
}

// A missing path and a value that is no string both give an empty string, so callers need only one
// test.
std::string StringAt(const nlohmann::json& node, const nlohmann::json::json_pointer& at) {
  return node.contains(at) && node.at(at).is_string() ? node.at(at).get<std::string>() : std::string();
}

// A sign node's mechanic and text, from its overrides of the sign template.
std::pair<std::string, std::string> SignOf(const nlohmann::json& node) {
  return {StringAt(node, nlohmann::json::json_pointer("/overrides/HintSign/_mechanic")),
          StringAt(node, nlohmann::json::json_pointer("/overrides/Caption:Text/_text"))};
}

// The object test has to come first, because value() throws on anything but an object.
bool IsSign(const nlohmann::json& node) { return node.is_object() && node.value("prefab", std::string()) == kSignTemplate; }

// Collects the mechanics named by the signs at any depth below the node, without descending into a
// sign itself. A sign with no mechanic string adds an empty name.
void SignsIn(const nlohmann::json& node, std::set<std::string>& into) {
  const nlohmann::json* children = Children(node);
  if (!children) return;
  for (const nlohmann::json& child : *children) {
    if (IsSign(child)) into.insert(SignOf(child).first);
    else if (child.is_object()) SignsIn(child, into);
  }
}

std::string LayoutPath(int number) {
  return App::GameScene::Controllers::GameSceneController::StagePathPrefix + std::to_string(number);
}

}  // namespace

// Works in two passes: each stage order is checked for first meetings, then every layout reached
// by number has its sign texts checked once, whether or not an order uses it.
void AssetChecker::CheckHints() {
  std::set<std::string> orders;  // sorted, so the problems come in the same order every run
  std::error_code error;
  // The error_code overloads keep a missing or unreadable folder from throwing; the loop just
  // ends.
  for (fs::directory_iterator it(_root / "Confs", error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().stem().string();
    if (name.starts_with("StageOrder") && it->path().extension() == ".json") orders.insert("Confs/" + name);
  }
  for (const std::string& orderPath : orders) {
    if (const auto order = Resources::Load<App::Scripts::GameScene::Libs::StageOrder>(orderPath)) {
      CheckHintOrder(orderPath, order->Order);
    }
  }
  // Counts up from 1 and ends at the first number with no file: with layouts 1, 2 and 4, only 1
  // and 2 are visited.
  for (int number = 1; fs::is_regular_file(_root / (LayoutPath(number) + ".json")); ++number) {
    if (const nlohmann::json* layout = Json(LayoutPath(number))) CheckSignTexts(*layout, LayoutPath(number) + ".json", "");
  }
}

void AssetChecker::CheckHintOrder(const std::string& orderPath, const std::vector<int>& order) {
  std::set<std::string> met;
  for (size_t stage = 0; stage < order.size(); ++stage) {
    const nlohmann::json* layout = Json(LayoutPath(order[stage]));
    if (!layout) continue;  // said already: a missing or broken layout
    std::set<std::string> held, signs;
    CollectMechanics(*layout, held);
    SignsIn(*layout, signs);
    for (const std::string& mechanic : held) {
      // The insert must run before the sign test, so that a mechanic counts as met even where its
      // sign is present. With the order {5, 2}, a mechanic in both layouts and a sign only in 2,
      // layout 5 is reported as stage 1 and layout 2 adds nothing.
      if (met.insert(mechanic).second && !signs.contains(mechanic)) {
        Add(LayoutPath(order[stage]) + ".json", "/children",
            "layout " + std::to_string(order[stage]) + " is where " + orderPath + " first brings " + mechanic +
                " (stage " + std::to_string(stage + 1) + "), but it has no hint sign for it");
      }
    }
  }
}

void AssetChecker::CheckSignTexts(const nlohmann::json& node, const std::string& file, const std::string& pointer) {
  const nlohmann::json* children = Children(node);
  if (!children) return;
  for (size_t i = 0; i < children->size(); ++i) {
    const nlohmann::json& child = (*children)[i];
    // The index counts all children, not just signs, so the pointer leads to the right node in the
    // file, such as /children/2/children/0.
    const std::string at = pointer + "/children/" + std::to_string(i);
    if (!IsSign(child)) {
      if (child.is_object()) CheckSignTexts(child, file, at);
      continue;
    }
    const auto [mechanic, text] = SignOf(child);
    // An empty mechanic gives no hint either, so a sign that names nothing is reported by the
    // first branch.
    const std::optional<std::string> hint = HintOf(mechanic);
    if (!hint) {
      Add(file, at + "/overrides/HintSign/_mechanic", "the hint sign names '" + mechanic + "', which is no template with a Hint");
    } else if (text != *hint) {
      Add(file, at + "/overrides/Caption:Text/_text",
          "the hint sign for " + mechanic + " says '" + text + "' but its template's Hint says '" + *hint + "'");
    }
  }
}

// Itself when it carries a Hint, else what its base template brings; and what its children bring.
const std::set<std::string>& AssetChecker::MechanicsOf(const std::string& templatePath) {
  if (const auto found = _mechanics.find(templatePath); found != _mechanics.end()) return found->second;
  std::set<std::string>& mechanics = _mechanics[templatePath];  // empty while it is walked: a cycle ends
  const nlohmann::json* root = Json(templatePath);
  if (!root || !root->is_object()) return mechanics;
  std::set<std::string> found;
  if (ComponentOf(*root, "Hint")) {
    found.insert(templatePath);
  } else if (const auto base = root->find("prefab"); base != root->end() && base->is_string()) {
    // A variant without its own Hint counts as its base's mechanic, under the base's path. One
    // with its own Hint counts under its own path alone, and the base is not asked.
    found = MechanicsOf(base->get<std::string>());
  }
  CollectMechanics(*root, found);
  // A std::map keeps its elements in place as it grows, so references handed out earlier survive
  // the entries that the recursion adds.
  return _mechanics[templatePath] = std::move(found);
}

// Reads the children's prefabs but not the node's own, which MechanicsOf handles for templates.
// The two call each other until no nested template is left.
void AssetChecker::CollectMechanics(const nlohmann::json& node, std::set<std::string>& into) {
  const nlohmann::json* children = Children(node);
  if (!children) return;
  for (const nlohmann::json& child : *children) {
    if (!child.is_object()) continue;
    if (const auto prefab = child.find("prefab"); prefab != child.end() && prefab->is_string()) {
      const std::set<std::string>& brought = MechanicsOf(prefab->get<std::string>());
      into.insert(brought.begin(), brought.end());
    }
    // A child may name a prefab and also list children of its own, so both are followed.
    CollectMechanics(child, into);
  }
}

// Takes only a Hint the template carries itself, which matches the paths MechanicsOf puts in its
// sets. A Hint without _text gives an empty string, not nullopt.
std::optional<std::string> AssetChecker::HintOf(const std::string& templatePath) {
  const nlohmann::json* root = templatePath.empty() ? nullptr : Json(templatePath);
  const nlohmann::json* hint = root && root->is_object() ? ComponentOf(*root, "Hint") : nullptr;
  if (!hint) return std::nullopt;
  return hint->value("_text", std::string());
}

// Failures are cached as null too, so each file is read at most once. The pointer stays good while
// the cache keeps its entry.
const nlohmann::json* AssetChecker::Json(const std::string& assetPath) {
  auto found = _json.find(assetPath);
  if (found == _json.end()) {
    std::string error;  // the load check reports unreadable files
    std::optional<nlohmann::json> read = ReadJson(_root / (assetPath + ".json"), error);
    found = _json.emplace(assetPath, read ? std::make_shared<const nlohmann::json>(std::move(*read)) : nullptr).first;
  }
  return found->second.get();
}
