// Whatever bytes sit in prefs.json, opening the store must not fault; a file that loads must write
// back to bytes that load to the same values; text that counts as storable must survive the file.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Debug.h"
#include "platform/prefs/PreferencesFormat.h"
#include "platform/prefs/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;

// One folder for the whole run, removed when the fuzzer exits.
class FuzzFolder {
 public:
  FuzzFolder() {
    Debug::SetSilent(true);  // a damaged file is logged on every input, which slows the run
    std::string name = (fs::temp_directory_path() / "nozzle-prefs-fuzz-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) abort();
    _path = name;
  }
  ~FuzzFolder() {
    std::error_code error;
    fs::remove_all(_path, error);
  }
  const fs::path& Path() const { return _path; }
  void Empty() const {
    for (const auto& entry : fs::directory_iterator(_path)) fs::remove_all(entry.path());
  }

 private:
  fs::path _path;
};

void OpenAndRead(const FuzzFolder& folder, std::string_view bytes) {
  std::ofstream(folder.Path() / PreferencesStore::FileName, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  const PreferencesStore store = PreferencesStore::Open(folder.Path());
  (void)store.GetInt("GameData.StageNo", 1);
  (void)store.GetFloat("MasterVolume.Bgm", 1.0f);
  (void)store.GetString("name");
  (void)store.HasKey("Settings.Vibration");
  folder.Empty();
}

void CheckRewriteIsStable(std::string_view bytes) {
  const PreferencesFormat::ParseResult parsed = PreferencesFormat::Parse(bytes);
  if (!parsed.ok) return;
  const std::string written = PreferencesFormat::Serialize(parsed.values);
  const PreferencesFormat::ParseResult reread = PreferencesFormat::Parse(written);
  if (!reread.ok || PreferencesFormat::Serialize(reread.values) != written) __builtin_trap();
}

void CheckStorableTextSurvives(std::string_view bytes) {
  if (!PreferencesFormat::IsStorable(bytes)) return;
  const PreferencesFormat::Values values{{std::string(bytes), std::string(bytes)}};
  const PreferencesFormat::ParseResult reread = PreferencesFormat::Parse(PreferencesFormat::Serialize(values));
  if (!reread.ok || reread.values != values) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const FuzzFolder folder;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  OpenAndRead(folder, bytes);
  CheckRewriteIsStable(bytes);
  CheckStorableTextSurvives(bytes);
  return 0;
}
