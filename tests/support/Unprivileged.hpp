#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace rf::test {

// Runs `body` in a child process as the unprivileged user "nobody" when the
// tests run as root (as CI does), so that file modes are obeyed; as anyone
// else it runs as that user. Returns what `body` returned; false when the
// child could not start or died.
inline bool runUnprivileged(const std::function<bool()>& body) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    _exit(body() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace rf::test
