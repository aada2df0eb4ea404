/*
 * Writes messages to a stderr logger and passes them on to listeners. Emit serves both for
 * information, warnings and errors, while LogVerbose reaches the logger alone. Everything works on
 * one shared LogState.
 */
#include "platform/core/Debug.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>
#include <mutex>

namespace Debug {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("nozzle");
  std::mutex mutex;  // worker threads log too (service start-up); guards the listeners
  std::map<int, Listener> listeners;
  int nextHandle = 1;
  LogState() {
    logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    logger->set_level(spdlog::level::info);
  }
};

LogState& State() {
  // Built on first use, which C++ makes thread safe for a local static, so whichever thread logs
  // first may create it.
  static LogState state;
  return state;
}

void Emit(Level level, std::string_view message) {
  LogState& state = State();
  // The message is passed as a value, not as a format string, so braces in it are printed as they
  // stand.
  switch (level) {
    case Level::Info: state.logger->info(message); break;
    case Level::Warning: state.logger->warn(message); break;
    case Level::Error: state.logger->error(message); break;
  }
  std::map<int, Listener> listeners;
  {
    // Copied so a listener may remove itself while being told.
    const std::lock_guard<std::mutex> lock(state.mutex);
    if (state.listeners.empty()) return;
    listeners = state.listeners;
  }
  const std::string text(message);
  // Runs without the lock, so a listener may add or remove listeners without a deadlock. It runs
  // on the thread that logged.
  for (const auto& [handle, listener] : listeners) listener(level, text);
}

}  // namespace

void Log(std::string_view message) { Emit(Level::Info, message); }
void LogWarning(std::string_view message) { Emit(Level::Warning, message); }
void LogError(std::string_view message) { Emit(Level::Error, message); }
void LogVerbose(std::string_view message) { State().logger->debug(message); }
// Sets the same level as SetSilent, so the later call wins: SetSilent(false) returns to info even
// if verbose was on.
void SetVerbose(bool on) { State().logger->set_level(on ? spdlog::level::debug : spdlog::level::info); }
void SetSilent(bool silent) { State().logger->set_level(silent ? spdlog::level::off : spdlog::level::info); }

int AddListener(Listener listener) {
  LogState& state = State();
  const std::lock_guard<std::mutex> lock(state.mutex);
  // Handles are not reused, so removing an old one again does nothing.
  const int handle = state.nextHandle++;
  state.listeners.emplace(handle, std::move(listener));
  return handle;
}

void RemoveListener(int handle) {
  LogState& state = State();
  const std::lock_guard<std::mutex> lock(state.mutex);
  state.listeners.erase(handle);
}

}  // namespace Debug
