#pragma once
// Opens web addresses in the system browser: xdg-open, started with an argument vector (never a
// shell) and reaped on a detached thread, so the game never waits for the browser (in the web
// build: a new tab, see SpawnDetached.h). Only https addresses with a host are opened; anything
// else is refused and logged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace UrlOpener {

// "https://" exactly, then a host (name or IPv4, optional port), and no spaces, control or
// non-ASCII characters anywhere.
bool IsOpenable(std::string_view url);

// False, after logging why, for a refused address or when the browser cannot be started.
bool OpenUrl(const std::string& url);

// Starts a program (argv[0], found on PATH) without waiting for it; false when it cannot start.
// The default runs it for real; tests put their own in to see what would run.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
// Returns the spawner it replaces; an empty one puts the default back.
Spawner SetSpawner(Spawner spawner);

}  // namespace UrlOpener
