#pragma once
// Starts a program (argv[0], found on PATH) without waiting for it: how the game hands an address
// to the system browser ({"xdg-open", url}). In the web build there are no programs to start and
// the browser is already here: the address opens in a new tab instead.
#include <atomic>
#include <string>
#include <vector>

// False, after logging why, when it cannot start. A program that starts but then fails (exits
// other than 0) adds one to `failures` when it is reaped, off the main thread.
bool SpawnDetached(const std::vector<std::string>& argv, std::atomic<int>& failures);
