/*
 * Adds a listener to Debug when made and removes it when destroyed, sorting messages by level into
 * three lists in order of arrival. What was logged before it was made is not in them.
 */
#pragma once
// Records what the runtime's debug log is told while it lives.
#include <string>
#include <vector>

#include "platform/core/Debug.h"

class LogRecorder {
 public:
  // The listener holds this object's address, which is why copying is deleted.
  LogRecorder()
      : _handle(Debug::AddListener([this](Debug::Level level, const std::string& message) {
          (level == Debug::Level::Error ? _errors : level == Debug::Level::Warning ? _warnings : _infos)
              .push_back(message);
        })) {}
  ~LogRecorder() { Debug::RemoveListener(_handle); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  const std::vector<std::string>& Errors() const { return _errors; }
  const std::vector<std::string>& Warnings() const { return _warnings; }
  const std::vector<std::string>& Infos() const { return _infos; }
  bool IsEmpty() const { return _errors.empty() && _warnings.empty() && _infos.empty(); }

 private:
  std::vector<std::string> _errors;
  std::vector<std::string> _warnings;
  std::vector<std::string> _infos;
  // Declared last, so the lists exist before the listener that fills them is added.
  int _handle;
};
