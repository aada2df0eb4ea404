#pragma once
// The ads mediation stand-in's own debugging view: whether the SDK started, its tunables, every
// ad unit with its load state, failed loads and last error, the banners and the ad on screen.
// The debug panel's overlay draws it in a window of its own while it is open.
#include <string>
#include <vector>

namespace MediationDebugger {

struct Section {
  std::string title;
  std::vector<std::string> lines;
};

void Open();
void Close();
bool IsOpen();

// The SDK's state as it is now; the SDK key itself is never shown.
std::vector<Section> Report();
// "no fill (204)", or the bare code for one the SDK does not name.
std::string ErrorName(int code);

}  // namespace MediationDebugger
