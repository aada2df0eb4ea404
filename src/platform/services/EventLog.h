#pragma once
// Analytics events as JSON lines {"time", "session", "name"} appended to "<data>/analytics.jsonl".
// Each event is one write of a whole line; a line torn by a crash is closed off before the next
// one, so it never swallows a later event. Safe to use from several threads.
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace Services::Analytics {

class EventLog {
 public:
  static constexpr std::string_view FileName = "analytics.jsonl";

  // With an empty folder nothing is kept and Append returns false.
  EventLog(const std::filesystem::path& dataDir, std::string session);

  // False, after logging why, when the line was not written.
  bool Append(std::string_view name);

 private:
  bool CloseTornLine(int fd);

  std::mutex _mutex;
  std::filesystem::path _file;
  std::string _session;
  bool _tailChecked = false;
};

}  // namespace Services::Analytics
