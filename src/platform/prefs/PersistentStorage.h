#pragma once
// Where the data folder's files last. On the desktop the files are the storage: once written and
// synced they stay. In the browser the folder is a copy in memory of what IndexedDB holds, so
// every change must also be written back there.
namespace PersistentStorage {

// Writes the data folder's changes to lasting storage. In the browser this finishes after the
// call returns (a failure is logged); on the desktop there is nothing to do.
void Flush();

}  // namespace PersistentStorage
