/*
 * Forwards to the current Runtime, except for the data path, which is kept here and needs no
 * Runtime.
 */
#include "platform/core/Application.h"

#include "platform/core/Runtime.h"

namespace Application {
namespace {
std::string g_dataPath;
}

int targetFrameRate() { return Runtime::Current().targetFrameRate(); }
void SetTargetFrameRate(int fps) { Runtime::Current().SetTargetFrameRate(fps); }
// Refers to the stored string itself, so a later SetPersistentDataPath changes what a holder sees.
const std::string& persistentDataPath() { return g_dataPath; }
void SetPersistentDataPath(std::string path) { g_dataPath = std::move(path); }
void Quit() { Runtime::Current().RequestQuit(); }
bool isQuitting() { return Runtime::Current().quitRequested(); }
void ReportFatalError(std::string reason) { Runtime::Current().ReportFatalError(std::move(reason)); }

}  // namespace Application
