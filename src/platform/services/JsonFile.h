#pragma once
// The state files of the service stand-ins: one JSON object per file, replaced crash-safely, read
// with the care of the preferences file (DataFile: regular files only, no blocking, a size limit).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Services {

class JsonFile {
 public:
  // Far past any record the services keep; the same limit holds for reading and writing.
  static constexpr std::size_t MaxBytes = 1 << 20;

  // The object in the file; nothing when it is missing. Anything else in its place (not a JSON
  // object, a folder, a pipe, a device, too large) is logged in one line, kept aside as
  // "<file>.corrupt-<UTC time>" so nothing is lost, and reads as missing.
  static std::optional<nlohmann::json> ReadObject(const std::filesystem::path& file);
  // Keeps a readable file that holds the wrong shape aside the same way, saying why.
  static void KeepAside(const std::filesystem::path& file, const std::string& why);
  // Replaces the file (AtomicFile); false, after logging why, when it was not written (the old
  // file stays). Reading the file first clears what a killed writer left beside it.
  static bool Write(const std::filesystem::path& file, const nlohmann::json& value);
};

}  // namespace Services
