#pragma once
// The runtime's debug log: plain information, warnings and errors, on spdlog.
#include <functional>
#include <string>
#include <string_view>

namespace Debug {

enum class Level { Info, Warning, Error };

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

// Debug-level detail that is off unless verbose logging is on.
void LogVerbose(std::string_view message);
void SetVerbose(bool on);
// Turns the log off altogether (fuzzers feed it millions of broken files); listeners still hear.
void SetSilent(bool silent);

// Listeners see every message (tests record them); the handle removes the listener.
using Listener = std::function<void(Level, const std::string&)>;
int AddListener(Listener listener);
void RemoveListener(int handle);

}  // namespace Debug
