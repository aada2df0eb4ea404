/*
 * Starts analytics and remote configuration on a worker, then logs game events and reads
 * configured values. The chain's steps hand their results on as tasks and end by setting the ready
 * flag. Logging is dropped until that flag is set, but GetConfig and GetWholeConfig do not test
 * it, so a caller that needs the activated values has to wait first.
 */
#include "services/FirebaseHelper.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <thread>

#include "platform/assets/Resources.h"
#include "platform/core/Debug.h"
#include "platform/services/AnalyticsService.h"

namespace App::Libs {

using Services::Task;
using Services::TaskStatus;
using Services::Analytics::AnalyticsService;
using Services::Analytics::DependencyStatus;

std::atomic<bool> FirebaseHelper::_isReady{false};

namespace {
// The variant is outside input: it may only pick among the stage order assets.
bool IsVariantName(const std::string& variant) {
  // The name becomes part of an asset path, so slashes and dots are refused. The cast matters
  // because isalnum is undefined for negative values.
  return !variant.empty() && std::all_of(variant.begin(), variant.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}
}  // namespace

void FirebaseHelper::Initialize() {
  // Set before the job is posted, so the chain cannot run ahead of the defaults.
  SetDefaultConfig();
  // The chain is put together inside one worker job, so the check cannot finish before its
  // continuations are attached: they run straight after it, ahead of the fetch they request.
  Services::TaskScheduler::Post([] {
    AnalyticsService::CheckAndFixDependenciesAsync()
        .ContinueWith(&OnInitialized)
        .ContinueWith(&InitializeRemoteConfig)
        .ContinueWith([](const Task<void>&) { _isReady = true; });
  });
}

void FirebaseHelper::SetDefaultConfig() {
  // The two interstitial cap keys are left out on purpose: an unset key makes GetWholeConfig
  // return none, which keeps the mediation's own cap.
  AnalyticsService::SetDefaults({
      {ConfigStageOrder, std::string("A")},
      {ConfigAdGameOver, std::int64_t{1}},
      {ConfigAdStageClear, std::int64_t{1}},
  });
}

Task<void> FirebaseHelper::OnInitialized(const Task<DependencyStatus>& task) {
  if (task.Result() != DependencyStatus::Available) {
    Debug::Log("Failed to initialize Firebase");
    // Failure counts as ready too, so WaitUntilReady need not run to its deadline.
    _isReady = true;
  }
  return AnalyticsService::FetchAsync(0.0);
}

void FirebaseHelper::InitializeRemoteConfig(const Task<Task<void>>& task) {
  // This is the status of the outer task, that is of OnInitialized itself; the fetch it returned
  // may still be running.
  if (task.Status() == TaskStatus::RanToCompletion) {
    AnalyticsService::Activate();
  } else {
    Debug::Log("Remote Config Fetch Failed");
  }
}

bool FirebaseHelper::WaitUntilReady(float seconds) {
  // The steady clock keeps the wait independent of changes to the system time. With zero seconds
  // the current flag is returned without a useful wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
  while (!_isReady && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return _isReady;
}

void FirebaseHelper::LogBoot() {
  if (_isReady) AnalyticsService::LogEvent(AnalyticsService::EventLogin);
}

// For example, "stage_clear" with 12 is logged as "stage_clear_12".
void FirebaseHelper::LogStageEvent(const std::string& eventName, int param) {
  if (!_isReady) return;
  AnalyticsService::LogEvent(eventName + "_" + std::to_string(param));
}

// Variant "A" loads "Confs/StageOrderA". A refused name gives a null Order, just as a missing
// asset does, so callers have one case to test.
AppConfig FirebaseHelper::GetConfig() {
  const std::string variant = AnalyticsService::GetValue(ConfigStageOrder);
  if (!IsVariantName(variant)) {
    Debug::LogWarning("remote config: \"" + std::string(ConfigStageOrder) + "\" = '" + variant +
                      "' names no stage order; the stage order is empty");
    return {};
  }
  return {Resources::Load<App::Scripts::GameScene::Libs::StageOrder>("Confs/StageOrder" + variant)};
}

std::optional<int> FirebaseHelper::GetWholeConfig(const char* key, int max) {
  const std::string text = AnalyticsService::GetValue(key);
  if (text.empty()) return std::nullopt;
  int value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end test refuses "12px";
  // overflow arrives as an error. With max 1000, "1000" is returned while "1001" and "-5" are
  // ignored with a warning.
  if (error == std::errc() && end == text.data() + text.size() && value >= 0 && value <= max) return value;
  Debug::LogWarning("remote config: \"" + std::string(key) + "\" = '" + text + "' is not a whole number from 0 to " +
                    std::to_string(max) + "; it is ignored");
  return std::nullopt;
}

}  // namespace App::Libs
