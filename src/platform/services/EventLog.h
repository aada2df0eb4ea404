#pragma once
// Analytics events as JSON lines {"time", "session", "name"} appended to "<data>/analytics.jsonl".
// Each event is one write of a whole line; a line torn by a crash is closed off before the next
// one, so it never swallows a later event. The log is capped: a line that would take the file
// past MaxBytes first moves it to "analytics.jsonl.1" (replacing the one before), so the events
// never hold more than twice the cap. Something other than a regular file in the log's place is
// kept aside, in one logged line, and a fresh log is started; so is a link, never followed. A line
// a full disk cuts short is taken back out. Safe to use from several threads.
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace Services::Analytics {

class EventLog {
 public:
  static constexpr std::string_view FileName = "analytics.jsonl";
  static constexpr std::string_view RotatedSuffix = ".1";
  static constexpr std::size_t MaxBytes = 1 << 20;

  // With an empty folder nothing is kept and Append returns false.
  EventLog(const std::filesystem::path& dataDir, std::string session);

  // False when the line was not written; why is logged once, not again until a line is written.
  bool Append(std::string_view name);

 private:
  int OpenLog();
  int OpenRegular();
  bool CloseTornLine(int fd);
  int RotateIfFull(int fd, std::size_t lineBytes, std::string& why);
  bool WriteLine(int fd, std::string_view bytes);
  bool Fail(const std::string& why);

  std::mutex _mutex;
  std::filesystem::path _file;
  std::string _session;
  bool _tailChecked = false;
  bool _failureLogged = false;
};

}  // namespace Services::Analytics
