#include "platform/web/BrowserLanguage.h"

#include <emscripten.h>

namespace BrowserLanguage {

std::string Preferred() {
  // Returns a buffer of emscripten's own, valid until the next call: copied at once.
  const char* tag = emscripten_run_script_string("(navigator.language || '').slice(0, 35)");
  return tag ? std::string(tag) : std::string();
}

}  // namespace BrowserLanguage
