// A writer process is killed at random moments while it saves over and over; whatever it was
// doing, the file that is left must hold one complete generation, never a mix or a step back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "LogRecorder.h"
#include "TempDir.h"
#include "platform/prefs/PreferencesStore.h"

namespace {

constexpr int kKills = 50;
// The delay is drawn from 0 to 20 ms inclusive, so a kill may come before the first save or in the
// middle of a later one.
constexpr int kMaxDelayMs = 20;
constexpr int kKeys = 200;

std::string KeyOf(int index) { return "key" + std::to_string(index); }
// The padding makes the file larger and its writing longer, and the number in front ties the label
// to its generation.
std::string LabelOf(int generation) { return "generation " + std::to_string(generation) + std::string(2000, '.'); }

// Runs in the forked child: plain code only, and it never returns.
[[noreturn]] void SaveGenerationsUntilKilled(const std::filesystem::path& dataDir) {
  PreferencesStore store = PreferencesStore::Open(dataDir);
  // Continues one past the saved generation, so numbers keep rising from one child to the next;
  // the check against going back relies on this.
  for (int generation = store.GetInt("generation") + 1;; ++generation) {
    for (int i = 0; i < kKeys; ++i) store.SetInt(KeyOf(i), generation);
    store.SetFloat("half", static_cast<float>(generation) / 2.0f);
    store.SetString("label", LabelOf(generation));
    store.SetInt("generation", generation);
    // Leaves without running the exit handlers inherited from the test process. The parent sees a
    // normal exit instead of a signal and fails the test.
    if (!store.Save()) _exit(3);
  }
}

struct Reload {
  int generation = 0;
  std::string problem;  // empty when the state is one complete generation
};

Reload Check(const PreferencesStore& store) {
  // No generation is fine only before the first completed save, when the other values must be
  // absent too. It counts as generation 0.
  if (!store.HasKey("generation")) {
    const bool empty = !store.HasKey(KeyOf(0)) && !store.HasKey("half") && !store.HasKey("label");
    return {0, empty ? "" : "values without a generation"};
  }
  const int generation = store.GetInt("generation", -1);
  // Generations start at 1, so the default of -1 makes a missing key count as a mismatch.
  for (int i = 0; i < kKeys; ++i) {
    if (store.GetInt(KeyOf(i), -1) != generation)
      return {generation, KeyOf(i) + " is " + std::to_string(store.GetInt(KeyOf(i), -1))};
  }
  // Exact comparison works because the writer computed the value with the same expression.
  if (store.GetFloat("half", -1.0f) != static_cast<float>(generation) / 2.0f) return {generation, "half differs"};
  if (store.GetString("label") != LabelOf(generation)) return {generation, "label differs"};
  return {generation, ""};
}

bool HasTemporary(const TempDir& dir) {
  for (const std::string& name : dir.Entries())
    if (name.starts_with("prefs.json.tmp-")) return true;
  return false;
}

TEST(PreferencesStoreKill, EveryReloadAfterSigkillIsOneCompleteGenerationThatNeverGoesBack) {
  const TempDir dir;
  // The seed goes into failure messages, so the same series of delays can be drawn again.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMs(0, kMaxDelayMs);
  // Created before the fork, so a child logs into its own copy and only the parent's messages are
  // checked here.
  const LogRecorder log;
  int last = 0;
  int killsMidWrite = 0;

  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveGenerationsUntilKilled(dir.Path());
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    // Reaping the child matters beyond its status: until then its process id still exists, and its
    // temporary could pass for that of a live writer.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself, status " << status;
    // Counted before Open, which clears the temporaries.
    if (HasTemporary(dir)) ++killsMidWrite;

    const PreferencesStore store = PreferencesStore::Open(dir.Path());
    const Reload reload = Check(store);
    ASSERT_EQ(reload.problem, "") << "after kill " << kill << ", generation " << reload.generation;
    // Equality is allowed, since a child may be killed before it completes a save.
    ASSERT_GE(reload.generation, last) << "after kill " << kill;
    last = reload.generation;
    ASSERT_TRUE(log.Errors().empty()) << log.Errors().front();
    ASSERT_FALSE(HasTemporary(dir)) << "opening has to clear what the killed writer left";
  }
  EXPECT_GT(last, 0) << "the writer never finished a single save";
  std::cout << "[ kill test ] " << kKills << " kills, " << killsMidWrite << " of them with a write in flight, "
            << last << " generations saved\n";
}

}  // namespace
