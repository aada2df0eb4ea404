// Whatever bytes sit in the services' files of the data folder, the remote configuration store
// and the attribution record must open without a fault; a store that opens must keep working.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Debug.h"
#include "platform/services/JsonFile.h"
#include "platform/services/RemoteConfigStore.h"

namespace {

namespace fs = std::filesystem;
using Services::Analytics::RemoteConfigStore;

const fs::path& Folder() {
  static const fs::path folder = [] {
    Debug::SetSilent(true);  // each damaged file is logged, which slows the run
    std::string name = (fs::temp_directory_path() / "nozzle-service-fuzz-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) abort();
    return fs::path(name);
  }();
  return folder;
}

void Place(const fs::path& file, const uint8_t* data, size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& folder = Folder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  Place(folder / RemoteConfigStore::ActiveFileName, data, size);
  Place(folder / RemoteConfigStore::FetchedFileName, data, size);
  RemoteConfigStore store(folder);
  store.SetDefaults({{"config_stage_order", "A"}});
  (void)store.GetValue("config_stage_order");
  store.StoreFetched({{"config_stage_order", "B"}});
  store.Activate();
  if (store.GetValue("config_stage_order") != "B") __builtin_trap();
  Place(folder / "attribution.json", data, size);
  (void)Services::JsonFile::ReadObject(folder / "attribution.json");
  return 0;
}
