#pragma once
// Every registered component and data-asset type with its fields: their types, the values a new
// instance starts with, and which a file must give. `nozzle-dash --list-types` prints it and
// docs/components.md is that print.
#include <string>

namespace TypeCatalogue {

// Needs a runtime with a scene: a component's starting values are read off an instance made on
// an inactive object (so nothing of it runs), destroyed again before this returns.
std::string Markdown();

}  // namespace TypeCatalogue
