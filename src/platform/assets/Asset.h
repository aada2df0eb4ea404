#pragma once
// Something loaded from assets/ by path: prefabs, data assets, texts, and the media types that
// the render and audio layers register.
#include <string>

#include "platform/assets/LoadErrors.h"
#include "platform/core/Object.h"

class Asset : public Object {
 public:
  const std::string& path() const { return _path; }
  void SetPath(std::string path) { _path = std::move(path); }

 private:
  std::string _path;
};

// A plain text file (.txt).
class TextAsset final : public Asset {
 public:
  static constexpr const char* kAssetKind = "text";
  explicit TextAsset(std::string text) : _text(std::move(text)) {}
  const std::string& text() const { return _text; }

 private:
  std::string _text;
};

// A data asset: a JSON file {"type": "<registered type>", "<field>": value, ...}.
class ScriptableObject : public Asset {
 public:
  static constexpr const char* kAssetKind = "json";

  // Rules across the fields (ValueRule.h holds those of one field), checked by the loader once the
  // fields are set: each problem is added under `file`, and the asset then does not load.
  virtual void CheckFields(const std::string& /*file*/, LoadErrors& /*errors*/) const {}
};
