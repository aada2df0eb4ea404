/*
 * Reads and writes whole JSON objects, with the file handling left to AtomicFile and DataFile. A
 * missing file is normal and passes silently, while an unusable one is logged and moved away, so
 * callers handle both as a fresh start.
 */
#include "platform/services/JsonFile.h"

#include "platform/core/Debug.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/DataFile.h"

namespace Services {

namespace fs = std::filesystem;

std::optional<nlohmann::json> JsonFile::ReadObject(const fs::path& file) {
  AtomicFile::RemoveLeftovers(file);
  const DataFile::Contents contents = DataFile::Read(file, MaxBytes);
  if (contents.state == DataFile::Contents::State::Missing) return std::nullopt;
  if (contents.state == DataFile::Contents::State::Refused) {
    KeepAside(file, contents.error);
    return std::nullopt;
  }
  // With exceptions off, broken text gives a discarded value, which is not an object, so it fails
  // the same check as a valid array or number.
  nlohmann::json value = nlohmann::json::parse(contents.bytes, nullptr, false);
  if (!value.is_object()) {
    KeepAside(file, "it is not a JSON object");
    return std::nullopt;
  }
  return value;
}

void JsonFile::KeepAside(const fs::path& file, const std::string& why) {
  Debug::LogError(file.string() + " is damaged (" + why + "); " + DataFile::KeepAside(file) +
                  ", and the state starts afresh");
}

bool JsonFile::Write(const fs::path& file, const nlohmann::json& value) {
  const std::string bytes = value.dump() + "\n";
  // The line break counts too: 1,048,576 bytes of JSON are refused. Writing them would leave a
  // file that the next read rejects.
  if (bytes.size() > MaxBytes) {
    Debug::LogError("Could not save " + file.string() + ": it would be larger than " + DataFile::SizeText(MaxBytes) +
                    "; the file saved before stays");
    return false;
  }
  const AtomicFile::Result result = AtomicFile::Write(file, bytes);
  if (!result) Debug::LogError("Could not save " + file.string() + ": " + result.error);
  return result.ok;
}

}  // namespace Services
