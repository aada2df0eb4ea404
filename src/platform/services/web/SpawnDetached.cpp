#include "platform/services/SpawnDetached.h"

#include <emscripten.h>

#include "platform/core/Debug.h"

namespace {

// A new tab, cut off from the game's page. Browsers allow it only shortly after a touch or click,
// which the settings' button press is; a blocked one returns false.
EM_JS(int, OpenInNewTab, (const char* url), {
  const tab = window.open(UTF8ToString(url), '_blank');
  if (!tab) return 0;
  tab.opener = null;
  return 1;
});

}  // namespace

// A tab that does not open is reported at once (false); there is nothing to reap later.
bool SpawnDetached(const std::vector<std::string>& argv, std::atomic<int>&) {
  if (argv.size() != 2 || argv[0] != "xdg-open") {
    Debug::LogError("Cannot start " + (argv.empty() ? std::string("nothing") : argv[0]) + ": a web page starts no programs");
    return false;
  }
  if (OpenInNewTab(argv[1].c_str())) return true;
  Debug::LogError("The browser did not open " + argv[1] + " (a blocked pop-up?)");
  return false;
}
