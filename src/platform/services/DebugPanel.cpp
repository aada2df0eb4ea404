/*
 * Keeps the debug panel's process-wide state: the listed option objects, which it co-owns, and the
 * open flag. Categories merges the options of the listed objects anew at each call.
 */
#include "platform/services/DebugPanel.h"

#include <algorithm>

namespace DebugPanel {
namespace {

struct State {
  std::vector<std::shared_ptr<const DebugPanelOptions>> containers;
  bool open = false;
};

// A function-local static is built on first use, so options can be added even during static
// initialisation.
State& GetState() {
  static State state;
  return state;
}

}  // namespace

void AddOptionContainer(std::shared_ptr<const DebugPanelOptions> options) {
  auto& containers = GetState().containers;
  if (options && std::find(containers.begin(), containers.end(), options) == containers.end()) {
    containers.push_back(std::move(options));
  }
}

void RemoveOptionContainer(const DebugPanelOptions& options) {
  // Compares addresses, not contents, so only that very object is dropped.
  std::erase_if(GetState().containers, [&](const auto& c) { return c.get() == &options; });
}

std::vector<DebugPanelOptions::Category> Categories() {
  std::vector<const DebugPanelOptions*> objects;
  for (const auto& c : GetState().containers) objects.push_back(c.get());
  return DebugPanelOptions::Merge(objects);
}

bool IsOpen() { return GetState().open; }
void Open() { GetState().open = true; }
void Close() { GetState().open = false; }
void Toggle() { GetState().open = !GetState().open; }

}  // namespace DebugPanel
