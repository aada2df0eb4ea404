/*
 * Turns the stop signals into one flag that the handler sets and Received reads; nothing clears
 * it.
 */
#include "platform/core/StopSignals.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace StopSignals {
namespace {

std::atomic<bool> g_received{false};
// A handler may interrupt any code, so its store must not need a lock.
static_assert(std::atomic<bool>::is_always_lock_free);

void OnSignal(int) { g_received = true; }

}  // namespace

void Install() {
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool Received() { return g_received; }

}  // namespace StopSignals
