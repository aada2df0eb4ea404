#pragma once
// Replaces a file so that a crash at any moment leaves either the old bytes or the new ones.
// The bytes go to a temporary "<target>.tmp-<pid>-<n>" in the same folder, are synced, renamed
// over the target, and the folder is synced so the rename itself survives a power loss.
#include <filesystem>
#include <string>
#include <string_view>

class AtomicFile {
 public:
  struct Result {
    bool ok = false;
    std::string error;  // names the file and the failed step, when not ok
    explicit operator bool() const { return ok; }
  };

  // Saves are the player's alone (0600); what the player asked the game to write (pictures,
  // maps, reports, recordings) gets the usual mode, 0666 less the umask.
  enum class Access { OwnerOnly, Umask };

  // On failure the temporary is gone and the old file is untouched, except when only the last
  // folder sync failed: then the new bytes are in place but may not survive a power loss.
  static Result Write(const std::filesystem::path& target, std::string_view bytes, Access access = Access::OwnerOnly);

  // Whether Write could replace `target` now: its temporary can be made in the folder, and the
  // target is no folder. Leaves nothing behind; for outputs that are written after a long run.
  static Result CheckWritable(const std::filesystem::path& target);

  // Deletes the temporaries a killed process left beside target; call before the first Write.
  static void RemoveLeftovers(const std::filesystem::path& target);
};
