#pragma once
// Runs a body in a forked child process: a fresh launch for the services whose state is once per
// process (the analytics ready flag, the attribution start). The body reports back as JSON; it
// must not use test assertions, which would be lost in the child. Fork only from a test process
// that has started no threads of its own.
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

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
