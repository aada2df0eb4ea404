#pragma once
// Where saves live: --data-dir, else $XDG_DATA_HOME/nozzle-dash, else ~/.local/share/nozzle-dash.
#include <optional>
#include <string>

std::string DefaultDataDirectory();
// Creates the folder (mode 0700) when missing; the error text when it cannot be used.
std::optional<std::string> PrepareDataDirectory(const std::string& path);
// The assets folder beside the binary, one level up, or in the source tree; empty if none.
std::string FindAssetsDirectory(const std::string& executablePath, const std::string& sourceTreeAssets);
