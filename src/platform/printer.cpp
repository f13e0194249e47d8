// Printer output through the host spooler or a file.
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace korvan {

// Collects printed bytes in memory until a job ends, then pipes them to the spooler command
// through the shell; without a spooler each write goes straight to the file. A job ends at a form
// feed, on an EndJob call or at destruction. The file also takes jobs the spooler did not accept,
// so the result is false only when the file fails too.
Printer::Printer(std::string spooler, std::string file)
    : spooler_(std::move(spooler)), file_(std::move(file)) {}

Printer::~Printer() {
  EndJob();
}

bool Printer::AppendToFile(const uint8_t* bytes, size_t count) noexcept {
  int fd = open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  size_t done = 0;
  // A write may take fewer bytes than asked, so the loop goes on from where the last one stopped.
  while (done < count) {
    ssize_t n = write(fd, bytes + done, count - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // The close comes first in the condition so that the descriptor is released even after an
  // incomplete write.
  return close(fd) == 0 && done == count;
}

bool Printer::Write(const uint8_t* bytes, size_t count) noexcept {
  if (spooler_.empty()) return AppendToFile(bytes, count);
  try {
    job_.append(reinterpret_cast<const char*>(bytes), count);
  } catch (...) {
    // Growing the job can throw when memory runs out, which must not leave a noexcept method;
    // these bytes then go to the file.
    return AppendToFile(bytes, count);
  }
  // A form feed anywhere in the block sends the whole job, including bytes that follow it.
  if (std::string_view(reinterpret_cast<const char*>(bytes), count).find('\f') !=
      std::string_view::npos)
    return EndJob();
  return true;
}

bool Printer::EndJob() noexcept {
  if (fileFd_ >= 0) {
    close(fileFd_);
    fileFd_ = -1;
  }
  if (job_.empty()) return true;
  // The braces make the redirection cover the whole command, even one made of several parts.
  std::string command = "{ " + spooler_ + "\n} >/dev/null 2>&1";
  bool spooled = false;
  // A spooler that stops reading must not end the program with SIGPIPE.
  struct sigaction ignore {};
  struct sigaction old {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &old);
  if (FILE* pipe = popen(command.c_str(), "w")) {
    size_t n = fwrite(job_.data(), 1, job_.size(), pipe);
    int status = pclose(pipe);
    // A shell that cannot find the command exits with a nonzero status, so that case also ends in
    // the file.
    spooled = n == job_.size() && status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  sigaction(SIGPIPE, &old, nullptr);
  bool kept = spooled || AppendToFile(reinterpret_cast<const uint8_t*>(job_.data()), job_.size());
  // The job is dropped whatever the outcome, so a failure is reported once and not retried.
  job_.clear();
  if (fileFd_ >= 0) {
    close(fileFd_);
    fileFd_ = -1;
  }
  return kept;
}

std::string Printer::FindSpooler() {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    size_t end = dirs.find(':');
    std::string dir(dirs.substr(0, end));
    dirs = end == std::string_view::npos ? std::string_view() : dirs.substr(end + 1);
    if (dir.empty()) continue;
    if (access((dir + "/lp").c_str(), X_OK) == 0) return "lp";
  }
  return {};
}

}  // namespace korvan
