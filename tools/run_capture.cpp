// fork, exec and a pipe read to its end.
#include "run_capture.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvan::tools {

// Runs a child with its stdout and stderr joined in one pipe, and gathers that output until end of
// file. The child is reaped only after the pipe is drained, since it could block on a full pipe
// while the parent waited.
int RunCapture(const std::vector<std::string>& argv, std::string& output) {
  output.clear();
  if (argv.empty()) return -1;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    output = std::strerror(errno);
    return -1;
  }
  // Made before the fork: the child only execs (no allocation between fork and exec).
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = fork();
  if (pid < 0) {
    output = std::strerror(errno);
    close(fds[0]);
    close(fds[1]);
    return -1;
  }
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, STDIN_FILENO);
    execvp(args[0], args.data());
    const char* why = std::strerror(errno);
    ssize_t ignored = write(STDOUT_FILENO, why, std::strlen(why));
    (void)ignored;
    // _exit leaves the stdio buffers inherited from the parent unflushed; 127 marks a failed exec,
    // which the parent turns into -1.
    _exit(127);
  }
  // While the parent held this write end, read would never report end of file.
  close(fds[1]);
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    output.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status) == 127 ? -1 : WEXITSTATUS(status);
  // Death by signal 9 gives 137.
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace korvan::tools
