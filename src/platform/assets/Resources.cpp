/*
 * Turns a path and a kind into a shared asset: LoadAny checks the path, looks in the cache, finds
 * a file by the kind's extensions and hands it to that kind's loader. Everything lives in one
 * State built on first use, with the JSON and text loaders already in it. A loader may call back
 * into LoadAny for assets it refers to, and the `loading` chain tracks that nesting. Async
 * requests only queue up, and go through the same LoadAny when CompleteAsyncLoads runs.
 */
#include "platform/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/assets/Prefab.h"
#include "platform/assets/PrefabCompiler.h"
#include "platform/assets/PrefabRules.h"
#include "platform/core/Debug.h"
#include "platform/core/JsonText.h"

namespace {

struct LoaderEntry {
  std::vector<std::string> extensions;
  Resources::Loader loader;
};

struct State {
  std::string root = "assets";
  std::map<std::string, LoaderEntry, std::less<>> loaders;
  std::map<std::string, std::shared_ptr<Asset>> cache;  // a null entry remembers a failure
  // Keyed by path alone, while the cache key also holds the kind, so failures of two kinds at one
  // path share an entry and the later one stays.
  std::map<std::string, LoadErrors> lastErrors;
  std::vector<std::string> loading;  // the chain of files being read, to catch a prefab including itself
  std::vector<std::shared_ptr<ResourceRequest>> pending;
};

std::optional<std::string> ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail bit on `text` but not the bad bit on `in`, so it reads as an empty
  // string and not as a failure.
  if (in.bad()) return std::nullopt;
  return text.str();
}

std::shared_ptr<Asset> LoadJson(const std::string& file, const std::string& assetPath, LoadErrors& errors) {
  const std::string name = assetPath + ".json";
  const auto text = ReadFile(file);
  if (!text) {
    errors.Add(name, "", "cannot be read");
    return nullptr;
  }
  std::string error;
  const std::optional<nlohmann::json> document = JsonText::Parse(*text, error);
  if (!document) {
    errors.Add(name, "", error);
    return nullptr;
  }
  // A top-level "type" key is what marks a data asset; any other document is compiled as a prefab.
  if (document->is_object() && document->contains("type")) return CompileDataAsset(*document, name, errors);
  std::shared_ptr<Prefab> prefab = CompilePrefab(*document, name, errors);
  if (prefab) PrefabRules::Run(assetPath, prefab->root, name, errors);
  // The rules may add errors after a successful compile, so a prefab that was built is still
  // dropped if one of them complains.
  return errors.empty() ? prefab : nullptr;
}

std::shared_ptr<Asset> LoadText(const std::string& file, const std::string& assetPath, LoadErrors& errors) {
  const auto text = ReadFile(file);
  if (!text) {
    errors.Add(assetPath + ".txt", "", "cannot be read");
    return nullptr;
  }
  return std::make_shared<TextAsset>(*text);
}

State& GetState() {
  static State state = [] {
    State s;
    s.loaders["json"] = {{".json"}, LoadJson};
    s.loaders["text"] = {{".txt"}, LoadText};
    return s;
  }();
  return state;
}

// Paths come from data files: keep them inside the assets folder.
bool IsSafeAssetPath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) {
    return false;
  }
  // Compares whole path parts: "UI/../Fader" is refused, while "UI/a..b" passes because the dots
  // are only part of a name.
  for (const auto& part : std::filesystem::path(path)) {
    if (part == ".." || part == ".") return false;
  }
  return true;
}

}  // namespace

void Resources::SetRoot(std::string directory) {
  GetState().root = std::move(directory);
  // Cache keys do not include the root, so without this a path already loaded would keep returning
  // the asset from the old directory.
  UnloadAll();
}

const std::string& Resources::root() { return GetState().root; }

void Resources::RegisterLoader(const std::string& kind, std::vector<std::string> extensions, Loader loader) {
  GetState().loaders[kind] = {std::move(extensions), std::move(loader)};
}

std::shared_ptr<Asset> Resources::LoadAny(const std::string& path, std::string_view kind) {
  State& state = GetState();
  if (!IsSafeAssetPath(path)) {
    Debug::LogError("Asset path '" + path + "' is not a plain path inside the assets folder");
    return nullptr;
  }
  const std::string key = std::string(kind) + ":" + path;
  if (const auto cached = state.cache.find(key); cached != state.cache.end()) return cached->second;
  const auto entry = state.loaders.find(kind);
  if (entry == state.loaders.end()) return nullptr;
  std::string file;
  // Extensions are tried in the order they were registered, and the first existing file wins.
  for (const std::string& ext : entry->second.extensions) {
    const std::string candidate = state.root + "/" + path + ext;
    if (std::filesystem::is_regular_file(candidate)) {
      file = candidate;
      break;
    }
  }
  // A missing file is neither reported nor cached, so one that appears later is found by the next
  // call.
  if (file.empty()) return nullptr;

  LoadErrors errors;
  std::shared_ptr<Asset> asset;
  // If A includes B and B includes A, the chain is "json:A", "json:B" when A is asked for again,
  // and the error reads "includes itself through json:B". Without this test the loads would
  // recurse without end.
  if (std::find(state.loading.begin(), state.loading.end(), key) != state.loading.end()) {
    errors.Add(path, "", "includes itself through " + state.loading.back());
  } else {
    state.loading.push_back(key);
    asset = entry->second.loader(file, path, errors);
    state.loading.pop_back();
  }
  if (!errors.empty() || !asset) {
    errors.Report();
    state.lastErrors[path] = errors;
    // Remember the failure unless it was only a cycle seen from inside, which the outer load reports.
    if (state.loading.empty()) state.cache[key] = nullptr;
    return nullptr;
  }
  asset->SetPath(path);
  state.cache[key] = asset;
  return asset;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsyncAny(const std::string& path, std::string_view kind) {
  auto request = std::make_shared<ResourceRequest>();
  request->_path = path;
  request->_kind = std::string(kind);
  GetState().pending.push_back(request);
  return request;
}

void Resources::CompleteAsyncLoads() {
  // The queue is taken out first, so a request made while these loads run waits for the next call
  // and does not change the vector being walked.
  auto pending = std::move(GetState().pending);
  GetState().pending.clear();
  for (const auto& request : pending) {
    request->_asset = LoadAny(request->_path, request->_kind);
    // Set after a failed load too: a finished request may hold a null asset.
    request->_done = true;
  }
}

void Resources::UnloadAll() {
  GetState().cache.clear();
  GetState().lastErrors.clear();
}

// A later successful load does not clear the entry; only UnloadAll does, or a newer failure
// replaces it.
std::string Resources::LastError(const std::string& path) {
  const auto it = GetState().lastErrors.find(path);
  return it == GetState().lastErrors.end() ? std::string() : it->second.Summary();
}

std::vector<LoadError> Resources::LastErrors(const std::string& path) {
  const auto it = GetState().lastErrors.find(path);
  return it == GetState().lastErrors.end() ? std::vector<LoadError>() : it->second.all();
}
