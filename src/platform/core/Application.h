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

}  // namespace Application
