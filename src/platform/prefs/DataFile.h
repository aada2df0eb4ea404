#pragma once
// Reads the small state files of the data folder (preferences, service records) without trusting
// what sits in their place: only regular files are read, they are opened without blocking (a pipe
// cannot hang the start) and never past a size limit (a link to /dev/zero cannot fill the memory).
#include <cstddef>
#include <filesystem>
#include <string>

class DataFile {
 public:
  struct Contents {
    enum class State { Missing, Read, Refused } state = State::Missing;
    std::string bytes;  // when Read
    std::string error;  // why it was refused, e.g. "it is a folder, not a file"
  };

  static Contents Read(const std::filesystem::path& file, std::size_t maxBytes);

  // Moves the damaged file (or whatever is in its place) to "<file>.corrupt-<UTC time>[-n]",
  // never replacing an existing name; returns "kept it as <name>" or why it could not be moved.
  static std::string KeepAside(const std::filesystem::path& file);

  // "16 MiB", "512 KiB": a limit as the messages name it.
  static std::string SizeText(std::size_t bytes);
};
