#pragma once
// Starts a program (argv[0], found on PATH) without waiting for it: how the game hands an address
// to the system browser ({"xdg-open", url}). In the web build there are no programs to start and
// the browser is already here: the address opens in a new tab instead.
#include <string>
#include <vector>

// False, after logging why, when it cannot start.
bool SpawnDetached(const std::vector<std::string>& argv);
