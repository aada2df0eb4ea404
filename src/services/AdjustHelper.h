#pragma once
// Starts the install-attribution SDK, in production and with its log suppressed.
#include <string>

namespace App::Libs {

class AdjustHelper {
 public:
  static void Start(const std::string& appToken);
};

}  // namespace App::Libs
