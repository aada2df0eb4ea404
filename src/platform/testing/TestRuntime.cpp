/*
 * Builds a complete runtime around scripted input and a null renderer, then steps it by hand in
 * fixed frames, so a test's timing does not depend on the real clock. The constructor points the
 * persistent data path and PlayerPrefs at the temporary folder and starts gathering errors; the
 * destructor undoes the listener, the prefs and the folder.
 */
#include "platform/testing/TestRuntime.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/assets/Instantiate.h"
#include "platform/assets/Resources.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {
std::string MakeTempDirectory() {
  // mkdtemp overwrites the six X's in place, so it needs a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "nozzle-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return (std::filesystem::temp_directory_path() / "nozzle-test").string();
  return pattern;
}
}  // namespace

TestRuntime::TestRuntime(const std::string& assetsDirectory, NullRenderBackend::Frames frames)
    : _dataDirectory(MakeTempDirectory()),
      _renderBackend(frames),
      _systems(_runtime, {.assetsDirectory = assetsDirectory, .renderBackend = _renderBackend, .pointer = _pointer, .controls = &_controls}) {
  Application::SetPersistentDataPath(_dataDirectory);
  PlayerPrefs::Open(_dataDirectory);
  _logListener = Debug::AddListener([this](Debug::Level level, const std::string& message) {
    if (level == Debug::Level::Error) _errors.push_back(message);
  });
}

TestRuntime::~TestRuntime() {
  // The listener captures this, so it goes before _errors is destroyed.
  Debug::RemoveListener(_logListener);
  PlayerPrefs::Close();
  std::error_code ignored;
  std::filesystem::remove_all(_dataDirectory, ignored);
}

GameObject* TestRuntime::Instantiate(const std::string& prefabPath) {
  const std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(prefabPath);
  // The leading :: reaches the free function, which this method's own name hides.
  return prefab ? ::Instantiate(*prefab) : nullptr;
}

void TestRuntime::RunFrames(int count) {
  for (int i = 0; i < count; ++i) _runtime.RunFrameMicros(kFrameMicros);
}

void TestRuntime::RunSeconds(float seconds) {
  // Rounds to the nearest frame: 0.7f is slightly below 0.7 and gives 27.9999995, which truncation
  // would make 27 instead of 28.
  RunFrames(static_cast<int>(std::lround(seconds * 1e6 / kFrameMicros)));
}

bool TestRuntime::RunUntil(const std::function<bool()>& condition, float maxSeconds) {
  const int maxFrames = static_cast<int>(std::lround(maxSeconds * 1e6 / kFrameMicros));
  // The condition is first tested after one frame; a limit that rounds to zero frames returns
  // false without testing it.
  for (int i = 0; i < maxFrames; ++i) {
    _runtime.RunFrameMicros(kFrameMicros);
    if (condition()) return true;
  }
  return false;
}

void TestRuntime::Tap(glm::vec2 position) {
  PointerMove(position);
  PointerDown(position);
  // Input is sampled per frame, so the press needs a frame of its own before the release.
  RunFrames(1);
  PointerUp();
  RunFrames(1);
}
