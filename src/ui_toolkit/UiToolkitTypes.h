#pragma once
// Registers the UI toolkit's components for data files.
void RegisterUiToolkitTypes();
