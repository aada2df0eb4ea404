#pragma once
// Records every message of the runtime's debug log while it lives, from any thread: the service
// stand-ins and their start-up chains log on the worker.
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Debug.h"

class LogCapture {
 public:
  LogCapture()
      : _handle(Debug::AddListener([this](Debug::Level, const std::string& message) {
          const std::lock_guard lock(_mutex);
          _messages.push_back(message);
        })) {}
  // Remove only once the worker is idle (TaskScheduler::WaitIdle), as the listener list is
  // main-thread state.
  ~LogCapture() { Debug::RemoveListener(_handle); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Messages() const {
    const std::lock_guard lock(_mutex);
    return _messages;
  }
  int Count(const std::string& message) const {
    const std::lock_guard lock(_mutex);
    return static_cast<int>(std::count(_messages.begin(), _messages.end(), message));
  }
  // The first message that contains every fragment, or an empty string.
  std::string Find(std::initializer_list<std::string> fragments) const {
    const std::lock_guard lock(_mutex);
    for (const std::string& message : _messages) {
      if (std::all_of(fragments.begin(), fragments.end(),
                      [&](const std::string& f) { return message.find(f) != std::string::npos; }))
        return message;
    }
    return {};
  }

 private:
  mutable std::mutex _mutex;
  std::vector<std::string> _messages;
  int _handle;
};
