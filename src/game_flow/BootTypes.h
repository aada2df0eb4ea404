#pragma once
// Registers the boot scene's controller, with the UI toolkit's and the foundation's types that
// the splash and the start-up use.
void RegisterBootTypes();
