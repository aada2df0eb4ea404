#pragma once
// A fresh data folder of a run's own under the temporary folder (--record, --replay, --report
// without --data-dir), removed with everything in it when the run is over. The services' worker
// writes into the data folder, so the removal first waits for its jobs to end: nothing is written
// into a folder that is going, and nothing is left of it.
#include <filesystem>
#include <memory>
#include <string>

class ScratchFolder {
 public:
  // Null, with the reason in `error`, when no folder could be made.
  static std::unique_ptr<ScratchFolder> Make(const std::string& prefix, std::string& error);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }

 private:
  explicit ScratchFolder(std::filesystem::path path) : _path(std::move(path)) {}
  std::filesystem::path _path;
};
