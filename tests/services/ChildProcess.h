#pragma once
// Runs a body in a forked child process: a fresh launch for the services whose state is once per
// process (the analytics ready flag, the attribution start). The body reports back as JSON; it
// must not use test assertions, which would be lost in the child.
//
// A fork copies its parent, so it is only a fresh launch when the parent has run nothing else
// (no other test's registrations, service flags or worker threads). A test that forks therefore
// begins with
//   if (HandedToFreshProcess()) return;
// which runs the test again, alone, in a new copy of the test program, whatever ran before it.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

// True in the process that handed the running test over (it returns at once; a failure of the
// copy fails the test here), false in the copy, which runs the test.
inline bool HandedToFreshProcess() {
  constexpr const char* kMarker = "NOZZLE_FRESH_TEST_PROCESS";
  if (std::getenv(kMarker)) return false;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
  std::string self = "/proc/self/exe";
  std::vector<char*> argv = {self.data(), filter.data(), nullptr};
  std::string marker = std::string(kMarker) + "=1";
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(marker.data());
  env.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), env.data()) != 0) {
    ADD_FAILURE() << "the test program could not be started again";
    return true;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the test failed in its fresh process (status " << status << "; its output is above)";
  return true;
}

inline nlohmann::json InChildProcess(const std::function<nlohmann::json()>& body) {
  int fds[2];
  if (pipe(fds) != 0) return {{"childError", "no pipe"}};
  const pid_t child = fork();
  if (child < 0) return {{"childError", "no fork"}};
  if (child == 0) {
    close(fds[0]);
    std::string report;
    try {
      report = body().dump();
    } catch (const std::exception& e) {
      report = nlohmann::json{{"childError", e.what()}}.dump();
    }
    for (size_t done = 0; done < report.size();) {
      const ssize_t n = write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) _exit(3);
      done += static_cast<size_t>(n);
    }
    _exit(0);  // no static destructors: the launch ends as a killed process would
  }
  close(fds[1]);
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return {{"childError", "the child ended with status " + std::to_string(status)}};
  nlohmann::json report = nlohmann::json::parse(bytes, nullptr, false);
  if (report.is_discarded()) return {{"childError", "unreadable report: " + bytes}};
  return report;
}
