#pragma once
// Process-wide application settings: frame rate target, data folder, quitting.
#include <string>

namespace Application {

int targetFrameRate();
void SetTargetFrameRate(int fps);
// Where saves and service state live (--data-dir, else $XDG_DATA_HOME/nozzle-dash).
const std::string& persistentDataPath();
void SetPersistentDataPath(std::string path);
void Quit();
bool isQuitting();
// The game cannot go on: nothing it could play has loaded. Logged; a headless run then ends with
// a non-zero exit code and the window shows the reason.
void ReportFatalError(std::string reason);

}  // namespace Application
