/*
 * Loads and saves one JSON object per file, turning content it cannot use into an empty answer
 * instead of an error for the caller. ReadObject hands a bad file to KeepAside and then answers as
 * if there were none. Write goes through a process-wide record of failing files, which only limits
 * the logging: a file listed there is still tried on every save.
 */
#include "platform/services/JsonFile.h"

#include <mutex>
#include <set>

#include "platform/core/Debug.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/DataFile.h"
#include "platform/core/JsonText.h"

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
  std::string error;
  std::optional<nlohmann::json> value = JsonText::Parse(contents.bytes, error);
  if (!value || !value->is_object()) {
    // A parse error is cut at its first colon to keep the log line short; without a colon the
    // whole text stays. Valid JSON such as [1, 2] gets here too, with the other reason.
    KeepAside(file, value ? "it is not a JSON object" : "it " + error.substr(0, error.find(':')));
    return std::nullopt;
  }
  return value;
}

void JsonFile::KeepAside(const fs::path& file, const std::string& why) {
  Debug::LogError(file.string() + " is damaged (" + why + "); " + DataFile::KeepAside(file) +
                  ", and the state starts afresh");
}

namespace {

// The files whose last save failed: a failure is logged once, not again until a save succeeds.
class FailingSaves {
 public:
  bool Fail(const fs::path& file, const std::string& why) {
    const std::lock_guard lock(_mutex);
    // insert reports true only for a path not yet in the set, so repeated failures stay silent
    // until Succeed erases it.
    if (_files.insert(file.string()).second) Debug::LogError("Could not save " + file.string() + ": " + why);
    return false;
  }
  bool Succeed(const fs::path& file) {
    const std::lock_guard lock(_mutex);
    _files.erase(file.string());
    return true;
  }

 private:
  std::mutex _mutex;
  std::set<std::string> _files;
};

FailingSaves& Failing() {
  static FailingSaves failing;
  return failing;
}

}  // namespace

bool JsonFile::Write(const fs::path& file, const nlohmann::json& value) {
  const std::string bytes = value.dump() + "\n";
  // The count includes the final newline, and exactly MaxBytes still passes, matching the limit
  // ReadObject gives to DataFile::Read.
  if (bytes.size() > MaxBytes) {
    return Failing().Fail(file, "it would be larger than " + DataFile::SizeText(MaxBytes) + "; the file saved before stays");
  }
  const AtomicFile::Result result = AtomicFile::Write(file, bytes);
  if (!result) return Failing().Fail(file, result.error + " (said once until a save succeeds)");
  return Failing().Succeed(file);
}

}  // namespace Services
