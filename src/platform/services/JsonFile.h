#pragma once
// The state files of the service stand-ins: one JSON object per file, replaced crash-safely.
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

namespace Services {

class JsonFile {
 public:
  // The object in the file; nothing when it is missing. A file that is not a JSON object is
  // logged, kept aside as "<file>.corrupt-<UTC time>" so nothing is lost, and reads as missing.
  static std::optional<nlohmann::json> ReadObject(const std::filesystem::path& file);
  // Keeps a readable file that holds the wrong shape aside the same way, saying why.
  static void KeepAside(const std::filesystem::path& file, const std::string& why);
  // Replaces the file (AtomicFile); false, after logging why, when it was not written. Reading
  // the file first clears what a killed writer left beside it.
  static bool Write(const std::filesystem::path& file, const nlohmann::json& value);
};

}  // namespace Services
