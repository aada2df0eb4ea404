#pragma once
// Problems found while reading an asset, each naming the file and the JSON path.
#include <string>
#include <vector>

struct LoadError {
  std::string file;
  std::string jsonPath;
  std::string message;
  std::string ToString() const;
};

class LoadErrors {
 public:
  void Add(std::string file, std::string jsonPath, std::string message);
  bool empty() const { return _errors.empty(); }
  const std::vector<LoadError>& all() const { return _errors; }
  // Sends every error to the debug log.
  void Report() const;
  std::string Summary() const;

 private:
  std::vector<LoadError> _errors;
};
