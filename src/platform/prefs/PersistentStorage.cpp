/*
 * Supplies a Flush that returns at once without touching any file.
 */
#include "platform/prefs/PersistentStorage.h"

namespace PersistentStorage {

void Flush() {}

}  // namespace PersistentStorage
