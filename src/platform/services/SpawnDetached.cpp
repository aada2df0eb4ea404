#include "platform/services/SpawnDetached.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/core/Debug.h"

extern char** environ;

bool SpawnDetached(const std::vector<std::string>& argv, std::atomic<int>& failures) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);  // the browser reads nothing from us
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    Debug::LogError("Cannot start " + argv[0] + ": " + std::strerror(failed));
    return false;
  }
  // Reaped off the main thread: xdg-open may wait for the browser. If SIGCHLD is ignored the
  // child reaps itself and waitpid returns ECHILD, which ends the thread just the same.
  std::thread([pid, &failures] {
    int status = 0;
    pid_t reaped = -1;
    while ((reaped = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (reaped == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) ++failures;
  }).detach();
  return true;
}
