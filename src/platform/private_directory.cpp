// Private directories made with mkdtemp, and the liveness of a process by its number.
#include "platform/private_directory.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>

namespace korvan {

std::string PrivateDirectory(const std::string& parent, std::string_view prefix,
                             const std::string& made) {
  struct stat st;
  if (!made.empty() && lstat(made.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return made;
  if (parent.empty()) return {};
  std::string pattern = parent + "/" + std::string(prefix) + "-XXXXXX";
  return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

bool ProcessGone(long pid) noexcept {
  return pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace korvan
