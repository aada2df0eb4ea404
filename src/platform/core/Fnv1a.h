#pragma once
// FNV-1a over 64 bits: a quick hash of bytes for checksums, state hashes and lookup keys (not
// proof against anyone forging a collision).
#include <cstdint>
#include <cstring>
#include <string_view>

class Fnv1a {
 public:
  void Add(std::string_view bytes) {
    for (const char c : bytes) _hash = (_hash ^ static_cast<uint8_t>(c)) * 0x100000001b3ull;
  }
  // The value's bytes as they lie in memory: only for types without padding.
  template <class T>
  void AddValue(const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    Add(std::string_view(bytes, sizeof(T)));
  }
  uint64_t value() const { return _hash; }

  static uint64_t Of(std::string_view bytes) {
    Fnv1a hash;
    hash.Add(bytes);
    return hash.value();
  }

 private:
  uint64_t _hash = 0xcbf29ce484222325ull;
};
