#include "platform/services/JsonFile.h"

#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/core/Debug.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/services/WallClock.h"

namespace Services {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxAsideNames = 100;

// Where the file went, or why it could not be moved; an existing file is never replaced.
std::string MoveAside(const fs::path& file) {
  const std::string stem = file.string() + ".corrupt-" + WallClock::NowStamp();
  for (int number = 1; number <= kMaxAsideNames; ++number) {
    const fs::path aside = number == 1 ? stem : stem + "-" + std::to_string(number);
    std::error_code error;
    if (fs::exists(aside, error)) continue;
    fs::rename(file, aside, error);
    return error ? "it could not be kept aside: " + error.message() : "it is kept as " + aside.string();
  }
  return "it could not be kept aside: every name up to " + stem + "-" + std::to_string(kMaxAsideNames) + " is taken";
}

}  // namespace

std::optional<nlohmann::json> JsonFile::ReadObject(const fs::path& file) {
  AtomicFile::RemoveLeftovers(file);
  std::error_code error;
  if (!fs::exists(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Debug::LogError(file.string() + " cannot be opened; it is left as it is and not used");
    return std::nullopt;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  nlohmann::json value = nlohmann::json::parse(bytes, nullptr, false);
  if (!value.is_object()) {
    KeepAside(file, "it is not a JSON object");
    return std::nullopt;
  }
  return value;
}

void JsonFile::KeepAside(const fs::path& file, const std::string& why) {
  Debug::LogError(file.string() + " is damaged (" + why + "); " + MoveAside(file) + ", and the state starts afresh");
}

bool JsonFile::Write(const fs::path& file, const nlohmann::json& value) {
  const AtomicFile::Result result = AtomicFile::Write(file, value.dump(2) + "\n");
  if (!result) Debug::LogError("Could not save " + file.string() + ": " + result.error);
  return result.ok;
}

}  // namespace Services
