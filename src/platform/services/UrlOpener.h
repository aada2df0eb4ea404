#pragma once
// Opens web addresses in the system browser: xdg-open, started with an argument vector (never a
// shell) and reaped on a detached thread, so the game never waits for the browser (in the web
// build: a new tab, see SpawnDetached.h). Only https addresses with a host are opened, and the
// one local page set with SetLocalPage (the game's own help page); anything else is refused and
// logged. Each address opened is logged.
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

// The one file:// address that may be opened besides https; empty (the default) allows none.
void SetLocalPage(std::string fileUrl);

// Opens that reached no browser since the start: xdg-open could not be started, or it gave up
// (no browser set up). Counted where xdg-open is reaped, off the main thread; read it anywhere.
int FailedOpens();

// Starts a program (argv[0], found on PATH) without waiting for it; false when it cannot start.
// The default runs it for real; tests put their own in to see what would run.
using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
// Returns the spawner it replaces; an empty one puts the default back.
Spawner SetSpawner(Spawner spawner);

}  // namespace UrlOpener
