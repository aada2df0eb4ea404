/*
 * Stores the registered types and finds them by name or by C++ type. The name map owns each
 * TypeInfo and the type map points at the same object, so Insert fills both.
 */
#include "platform/assets/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  // The demangler allocates its result with malloc, so it is released with free, which also
  // accepts the null of a failed call.
  std::free(name);
  return out;
}

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Insert(TypeInfo info) {
  auto stored = std::make_unique<TypeInfo>(std::move(info));
  // The heap object stays put when its owner moves into the map, so this reference and the type
  // map's pointer remain valid.
  TypeInfo& ref = *stored;
  _byType[ref.type] = &ref;
  _byName[ref.name] = std::move(stored);
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  const auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> all;
  for (const auto& [name, type] : _byName) all.push_back(type.get());
  return all;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  const auto it = _byType.find(type);
  return it == _byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& instance) const { return Find(std::type_index(typeid(instance))); }
