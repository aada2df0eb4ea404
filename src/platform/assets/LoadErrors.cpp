/*
 * Collects load problems in the order they were added and formats them for the log or as one text,
 * a line per error.
 */
#include "platform/assets/LoadErrors.h"

#include "platform/core/Debug.h"

// Gives "file at /path: message", or "file: message" for a problem with the document's top level,
// where the path is empty.
std::string LoadError::ToString() const {
  return file + (jsonPath.empty() ? "" : " at " + jsonPath) + ": " + message;
}

void LoadErrors::Add(std::string file, std::string jsonPath, std::string message) {
  _errors.push_back({std::move(file), std::move(jsonPath), std::move(message)});
}

void LoadErrors::Report() const {
  for (const LoadError& e : _errors) Debug::LogError(e.ToString());
}

std::string LoadErrors::Summary() const {
  std::string out;
  for (const LoadError& e : _errors) {
    if (!out.empty()) out += '\n';
    out += e.ToString();
  }
  return out;
}
