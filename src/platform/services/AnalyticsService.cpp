/*
 * Keeps one analytics service for the process and offers event logging and remote configuration on
 * top of it. The service is opened by Start, or on first use from the settings file, and is
 * reached through Current, which hands out a shared pointer. The mutex guards that global pointer,
 * not the service's contents. Whoever holds a copy, such as a running fetch, keeps its service
 * alive even after Start or Shutdown has replaced or dropped it.
 */
#include "platform/services/AnalyticsService.h"

#include <cctype>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "platform/assets/Resources.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/services/EventLog.h"
#include "platform/services/JsonFile.h"
#include "platform/services/RemoteConfigStore.h"

namespace Services::Analytics {
namespace {

constexpr size_t kMaxEventNameLength = 40;

struct Service {
  AnalyticsSettings settings;
  std::string session;
  std::shared_ptr<RemoteConfigStore> config;
  std::shared_ptr<EventLog> events;
};

std::mutex g_mutex;
std::shared_ptr<Service> g_service;

// Draws 16 hexadecimal digits straight from the random device, which gives 64 bits.
std::string NewSessionId() {
  std::random_device entropy;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(entropy)];
  return id;
}

std::shared_ptr<Service> Open(AnalyticsSettings settings) {
  const std::filesystem::path data = Application::persistentDataPath();
  if (data.empty()) Debug::LogWarning("analytics: no data folder is set; events and fetched values are not kept");
  auto service = std::make_shared<Service>();
  service->settings = std::move(settings);
  service->session = NewSessionId();
  service->config = std::make_shared<RemoteConfigStore>(data);
  service->events = std::make_shared<EventLog>(data, service->session);
  return service;
}

// Opening under the lock means that two threads arriving first can't create two services with
// different session ids.
std::shared_ptr<Service> Current() {
  const std::lock_guard lock(g_mutex);
  if (!g_service) {
    const std::filesystem::path assets = Resources::root();
    g_service = Open(AnalyticsSettings::Load(assets / "Settings/analytics.json", assets));
  }
  return g_service;
}

// Runs inside the task of FetchAsync. With an expiration of 3600, values fetched 600 seconds ago
// are kept and the server isn't read; 0 or less skips the age check, and so does having no earlier
// fetch.
void Fetch(const Service& service, double cacheExpirationSeconds) {
  if (cacheExpirationSeconds > 0.0) {
    const std::optional<double> age = service.config->SecondsSinceFetch();
    if (age && *age < cacheExpirationSeconds) return;
  }
  RemoteConfigStore::Values values;
  try {
    values = AnalyticsSettings::ReadServer(service.settings.serverFile);
  } catch (const std::runtime_error& e) {
    Debug::LogWarning(std::string(e.what()) + "; the values fetched before are kept");
    // Rethrown after logging so that the failure isn't mistaken for a fetch. StoreFetched is never
    // reached, which is what keeps the old values.
    throw;
  }
  service.config->StoreFetched(std::move(values));
}

// Accepts "level_up" but refuses "2nd_try", "level-up" and a name of 41 characters.
bool IsEventName(std::string_view name) {
  if (name.empty() || name.size() > kMaxEventNameLength) return false;
  // The cast matters: passing a negative char to the character tests is undefined behaviour.
  if (!std::isalpha(static_cast<unsigned char>(name.front()))) return false;
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

}  // namespace

void AnalyticsService::Start(AnalyticsSettings settings) {
  // Opened before the lock is taken, so other threads wait only for the pointer swap.
  std::shared_ptr<Service> opened = Open(std::move(settings));
  const std::lock_guard lock(g_mutex);
  g_service = std::move(opened);
}

void AnalyticsService::Shutdown() {
  // Done before locking, because a task that called Current while this thread held the mutex could
  // never finish. Any use after Shutdown opens a new service with a new session id.
  TaskScheduler::WaitIdle();
  const std::lock_guard lock(g_mutex);
  g_service.reset();
}

std::string AnalyticsService::SessionId() { return Current()->session; }

Task<DependencyStatus> AnalyticsService::CheckAndFixDependenciesAsync() {
  const DependencyStatus status = Current()->settings.dependencyStatus;
  // The status is captured by value, so the task needs nothing from the service.
  return Task<DependencyStatus>::Run([status] { return status; });
}

void AnalyticsService::SetDefaults(const std::map<std::string, ConfigValue>& defaults) {
  RemoteConfigStore::Values texts;
  for (const auto& [key, value] : defaults) {
    // The store keeps text only, so an integer default of 25 becomes "25".
    texts[key] = std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                            : std::to_string(std::get<std::int64_t>(value));
  }
  Current()->config->SetDefaults(texts);
}

Task<void> AnalyticsService::FetchAsync(double cacheExpirationSeconds) {
  std::shared_ptr<Service> service = Current();
  if (service->settings.serverFile.empty()) {
    // Thrown in the calling thread before any task exists, so callers must expect it from the call
    // itself.
    throw std::runtime_error("remote config: no server is set (\"remoteConfigServer\" in Settings/analytics.json)");
  }
  return Task<void>::Run([service, cacheExpirationSeconds] { Fetch(*service, cacheExpirationSeconds); });
}

bool AnalyticsService::Activate() { return Current()->config->Activate(); }

std::string AnalyticsService::GetValue(std::string_view key) { return Current()->config->GetValue(key); }

void AnalyticsService::LogEvent(std::string_view name) {
  if (!IsEventName(name)) {
    Debug::LogWarning("analytics: the event name '" + std::string(name) +
                      "' is refused (1 to 40 letters, digits and underscores, starting with a letter)");
    return;
  }
  Current()->events->Append(name);
}

}  // namespace Services::Analytics
