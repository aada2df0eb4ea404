#include "platform/prefs/PersistentStorage.h"

#include <emscripten.h>

namespace PersistentStorage {

// web/storage.js mounts the data folder on IndexedDB and queues the writes back.
void Flush() {
  EM_ASM({
    if (Module['persistData']) Module['persistData']();
  });
}

}  // namespace PersistentStorage
