/*
 * Checks an address against a narrow pattern, logs the outcome, and hands an accepted one to the
 * current spawner as the single argument of xdg-open. The local page skips the pattern, since it
 * has to match exactly. Failures arrive by two routes into one atomic counter: OpenUrl adds those
 * the spawner reports at once, while the default spawner passes the counter on to SpawnDetached. A
 * refused address is logged but not counted.
 */
#include "platform/services/UrlOpener.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <mutex>

#include "platform/core/Debug.h"
#include "platform/services/SpawnDetached.h"

namespace {

constexpr std::string_view kScheme = "https://";

std::atomic<int> g_failedOpens{0};

std::mutex g_localPageMutex;
std::string g_localPage;

bool IsLocalPage(std::string_view url) {
  const std::lock_guard lock(g_localPageMutex);
  // The empty check keeps an empty address from matching while no page is set.
  return !g_localPage.empty() && url == g_localPage;
}

bool IsPlainPrintable(std::string_view text) {
  for (const char c : text) {
    // As a plain char, a byte above 0x7F may be negative and would pass for a low value.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F) return false;
  }
  return true;
}

bool IsHostName(std::string_view host) {
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (const char c : host) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  }
  return true;
}

// host[:port]; user names ("user@host") are refused, they only serve to disguise the host.
bool IsAuthority(std::string_view authority) {
  // With "user:pw@host" the text after the first colon is "pw@host", which fails the digit test;
  // "user@host" fails in IsHostName on the '@'.
  const size_t colon = authority.find(':');
  if (colon == std::string_view::npos) return IsHostName(authority);
  const std::string_view port = authority.substr(colon + 1);
  if (port.empty() || port.size() > 5) return false;
  for (const char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return IsHostName(authority.substr(0, colon));
}

// Control characters would garble the log line; show them escaped.
std::string Printable(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      char escaped[8];
      // Four characters and the terminator fit the buffer; a newline becomes \x0A.
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
    }
  }
  return out;
}

bool SpawnCounted(const std::vector<std::string>& argv) { return SpawnDetached(argv, g_failedOpens); }

UrlOpener::Spawner& CurrentSpawner() {
  static UrlOpener::Spawner spawner = SpawnCounted;
  return spawner;
}

}  // namespace

namespace UrlOpener {

bool IsOpenable(std::string_view url) {
  if (IsLocalPage(url)) return true;
  if (!url.starts_with(kScheme) || !IsPlainPrintable(url)) return false;
  const std::string_view rest = url.substr(kScheme.size());
  return IsAuthority(rest.substr(0, rest.find_first_of("/?#")));
}

bool OpenUrl(const std::string& url) {
  if (!IsOpenable(url)) {
    Debug::LogError("Refused to open '" + Printable(url) +
                    "': only https addresses with a host, and the game's own help page, are opened");
    return false;
  }
  Debug::Log("Opening " + url + " in the web browser");
  if (CurrentSpawner()({"xdg-open", url})) return true;
  ++g_failedOpens;
  return false;
}

void SetLocalPage(std::string fileUrl) {
  const std::lock_guard lock(g_localPageMutex);
  g_localPage = std::move(fileUrl);
}

int FailedOpens() { return g_failedOpens.load(); }

Spawner SetSpawner(Spawner spawner) {
  Spawner previous = std::move(CurrentSpawner());
  // The slot is refilled at once, so OpenUrl does not meet an empty function, which would throw
  // when called.
  CurrentSpawner() = spawner ? std::move(spawner) : Spawner(SpawnCounted);
  return previous;
}

}  // namespace UrlOpener
