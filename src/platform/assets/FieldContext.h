#pragma once
// What field decoders see while an asset is compiled, while its fields are applied to a new
// instance, and while a live object is cloned.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/assets/LoadErrors.h"
#include "platform/assets/ObjectPath.h"

class GameObject;
class Object;

struct CompileContext {
  std::string file;
  std::string jsonPath;
  LoadErrors* errors = nullptr;
  // Says what is wrong with a reference, or nothing when it names an existing object (and
  // component type). Empty where objects cannot be referenced (data assets).
  std::function<std::optional<std::string>(const ObjectPath&)> checkReference;

  void Error(const std::string& message) const { errors->Add(file, jsonPath, message); }
  CompileContext At(const std::string& key) const;
  CompileContext At(size_t index) const;
};

struct ApplyContext {
  std::string file;
  std::function<GameObject*(const ObjectPath&)> resolve;
  void Error(const std::string& jsonPath, const std::string& message) const;
};

// Originals to their copies, so references inside a cloned hierarchy point into the clone.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { _map[original] = copy; }
  template <class T>
  T* Remap(T* original) const {
    const auto it = _map.find(original);
    return it == _map.end() ? original : dynamic_cast<T*>(it->second);
  }

 private:
  std::map<const Object*, Object*> _map;
};
