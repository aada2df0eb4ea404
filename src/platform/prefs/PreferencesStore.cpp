#include "platform/prefs/PreferencesStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/core/Debug.h"
#include "platform/prefs/AtomicFile.h"

namespace {

namespace fs = std::filesystem;

// Far past any real preferences; stops a stray huge file from being read into memory.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
constexpr int kMaxAsideNames = 1000;

std::string Describe(std::string_view step, const fs::path& path, int error) {
  return std::string(step) + " " + path.string() + ": " + std::strerror(error);
}

// Like "mkdir -p", with mode 0700 for each folder it makes: the folder holds the player's data.
std::string CreateFolder(const fs::path& folder) {
  fs::path partial;
  for (const fs::path& part : folder) {
    partial /= part;
    if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return Describe("could not create", partial, errno);
  }
  std::error_code error;
  return fs::is_directory(folder, error) ? std::string() : folder.string() + " is not a folder";
}

struct FileBytes {
  enum class State { Missing, Read, Failed } state = State::Missing;
  std::string bytes;
  std::string error;
};

FileBytes ReadOpened(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return {FileBytes::State::Failed, {}, std::string("cannot stat it: ") + std::strerror(errno)};
  if (S_ISDIR(info.st_mode)) return {FileBytes::State::Failed, {}, "it is a folder, not a file"};
  if (!S_ISREG(info.st_mode)) return {FileBytes::State::Failed, {}, "it is not a regular file"};
  FileBytes file{FileBytes::State::Read, {}, {}};
  char buffer[1 << 16];
  for (;;) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return {FileBytes::State::Failed, {}, std::string("cannot read it: ") + std::strerror(errno)};
    if (count == 0) return file;
    file.bytes.append(buffer, static_cast<std::size_t>(count));
    if (file.bytes.size() > kMaxFileBytes) return {FileBytes::State::Failed, {}, "it is larger than 16 MiB"};
  }
}

FileBytes ReadFile(const fs::path& path) {
  // O_NONBLOCK so a pipe in the file's place cannot hang the start-up.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) return {};
  if (fd < 0) return {FileBytes::State::Failed, {}, std::string("cannot open it: ") + std::strerror(errno)};
  FileBytes file = ReadOpened(fd);
  close(fd);
  return file;
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Returns 0 or the errno; an existing destination is never replaced.
int MoveWithoutReplacing(const fs::path& from, const fs::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without RENAME_NOREPLACE: look first, which is enough for one player's folder.
  struct stat info {};
  if (lstat(to.c_str(), &info) == 0) return EEXIST;
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Moves the damaged file (or whatever is in its place) to a fresh name and says where it went.
std::string KeepAside(const fs::path& file) {
  const std::string stem = file.string() + ".corrupt-" + UtcStamp();
  for (int number = 1; number <= kMaxAsideNames; ++number) {
    const fs::path aside = number == 1 ? stem : stem + "-" + std::to_string(number);
    const int error = MoveWithoutReplacing(file, aside);
    if (error == 0) return "kept it as " + aside.string();
    if (error != EEXIST) return "could not keep it aside: " + Describe("moving it to", aside, error);
  }
  return "could not keep it aside: every name up to " + stem + "-" + std::to_string(kMaxAsideNames) + " is taken";
}

// Shows text with bytes outside printable ASCII as \xNN, for messages about refused text.
std::string Printable(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      shown += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    }
  }
  return shown;
}

}  // namespace

PreferencesStore PreferencesStore::Open(const fs::path& dataDir) {
  PreferencesStore store(dataDir / FileName);
  if (const std::string error = CreateFolder(dataDir); !error.empty()) {
    Debug::LogError("Preferences folder unusable, values will not be saved: " + error);
    return store;
  }
  AtomicFile::RemoveLeftovers(store._file);
  store.Load();
  return store;
}

void PreferencesStore::Load() {
  FileBytes file = ReadFile(_file);
  if (file.state == FileBytes::State::Missing) return;
  std::string problem = std::move(file.error);
  if (file.state == FileBytes::State::Read) {
    PreferencesFormat::ParseResult parsed = PreferencesFormat::Parse(file.bytes);
    if (parsed.ok) {
      _values = std::move(parsed.values);
      return;
    }
    problem = std::move(parsed.error);
  }
  const std::string outcome = KeepAside(_file);
  Debug::LogError("Preferences file " + _file.string() + " is damaged (" + problem + "); " + outcome +
                  " and started from defaults");
}

template <class T>
const T* PreferencesStore::Find(std::string_view key) const {
  const auto found = _values.find(key);
  return found == _values.end() ? nullptr : std::get_if<T>(&found->second);
}

std::int32_t PreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  const auto* value = Find<std::int32_t>(key);
  return value ? *value : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto* value = Find<float>(key);
  return value ? *value : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void PreferencesStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PreferencesStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferencesStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PreferencesStore::Set(std::string_view key, PreferencesFormat::Value value) {
  if (!PreferencesFormat::IsStorable(key)) {
    Debug::LogError("Preferences: key \"" + Printable(key) + "\" is not valid UTF-8; not set");
    return;
  }
  const auto* text = std::get_if<std::string>(&value);
  if (text && !PreferencesFormat::IsStorable(*text)) {
    Debug::LogError("Preferences: the string for key \"" + Printable(key) + "\" is not valid UTF-8; not set");
    return;
  }
  _values.insert_or_assign(std::string(key), std::move(value));
}

bool PreferencesStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

void PreferencesStore::DeleteKey(std::string_view key) {
  const auto found = _values.find(key);
  if (found != _values.end()) _values.erase(found);
}

void PreferencesStore::DeleteAll() { _values.clear(); }

bool PreferencesStore::Save() const {
  if (_file.empty()) {
    Debug::LogWarning("Preferences are kept in memory only; nothing was saved");
    return false;
  }
  const AtomicFile::Result result = AtomicFile::Write(_file, PreferencesFormat::Serialize(_values));
  if (!result) Debug::LogError("Could not save the preferences: " + result.error);
  return result.ok;
}
