#pragma once
// Loads assets by path under the assets folder ("Prefabs/UI/Fader" -> assets/Prefabs/UI/Fader.json),
// caches them, and returns null for a path that does not exist. A broken file is reported once,
// naming the file and the JSON path, and also reads as null.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/LoadErrors.h"

class ResourceRequest;

class Resources {
 public:
  // Reads one file into an asset; errors go to `errors`, null on failure.
  using Loader = std::function<std::shared_ptr<Asset>(const std::string& file, const std::string& assetPath,
                                                      LoadErrors& errors)>;

  static void SetRoot(std::string directory);
  static const std::string& root();
  // Media layers add their kinds ("texture", "audio"); "json" and "text" are built in.
  static void RegisterLoader(const std::string& kind, std::vector<std::string> extensions, Loader loader);

  template <class T>
  static std::shared_ptr<T> Load(const std::string& path) {
    return std::dynamic_pointer_cast<T>(LoadAny(path, T::kAssetKind));
  }
  // Completes on a later frame (the load runs at the start of the next frame).
  template <class T>
  static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path) {
    return LoadAsyncAny(path, T::kAssetKind);
  }

  static std::shared_ptr<Asset> LoadAny(const std::string& path, std::string_view kind);
  static std::shared_ptr<ResourceRequest> LoadAsyncAny(const std::string& path, std::string_view kind);
  // Runs the loads requested since the last call; the runtime calls it once per frame.
  static void CompleteAsyncLoads();
  // Forgets every cached asset (and every remembered failure).
  static void UnloadAll();
  // The errors of the last failed load of `path`, for tools and tests.
  static std::string LastError(const std::string& path);
  static std::vector<LoadError> LastErrors(const std::string& path);
};

class ResourceRequest {
 public:
  bool isDone() const { return _done; }
  template <class T>
  std::shared_ptr<T> asset() const {
    return std::dynamic_pointer_cast<T>(_asset);
  }

 private:
  friend class Resources;
  std::string _path;
  std::string _kind;
  std::shared_ptr<Asset> _asset;
  bool _done = false;
};
