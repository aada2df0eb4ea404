#pragma once
// A process id that belongs to no running process: a child that has already been reaped.
#include <sys/wait.h>
#include <unistd.h>

inline pid_t DeadPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}
