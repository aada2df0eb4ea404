#pragma once
// The developers' debug panel, shared by the whole process: the option objects it lists and
// whether it is open. The window overlay (DebugPanelOverlay) draws it and opens it with F1 or a
// long press in the top-left corner (DebugPanelGesture).
#include <memory>
#include <vector>

#include "platform/services/DebugPanelOptions.h"

namespace DebugPanel {

// Listed until removed; adding the same object twice lists it once.
void AddOptionContainer(std::shared_ptr<const DebugPanelOptions> options);
void RemoveOptionContainer(const DebugPanelOptions& options);
// Every listed object's options, merged by category.
std::vector<DebugPanelOptions::Category> Categories();

bool IsOpen();
void Open();
void Close();
void Toggle();

}  // namespace DebugPanel
