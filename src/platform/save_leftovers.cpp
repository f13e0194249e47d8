// Hidden names of a save's own files and the removal of those a killed save left.
#include "platform/save_leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/host_paths.h"
#include "platform/private_directory.h"
#include "platform/string_helpers.h"

namespace korvan {
namespace {

constexpr size_t kRandomPart = 6;  // the XXXXXX of the name

// The name part the hidden names of `beside` start with: "." and its name and "."; a long name
// gives way to the program's own, so that the hidden name fits.
std::string HiddenPrefix(const std::string& beside) {
  std::string base = HostBaseName(beside);
  if (base.size() > NAME_MAX - 32) base = "korvan";
  return "." + base + ".";
}

// The process that made the hidden file `name`, 0 when it is not one of ours by its name.
pid_t MakerOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  if (name.size() < kRandomPart + 2 || name[name.size() - kRandomPart - 1] != '.') return 0;
  name.remove_suffix(kRandomPart + 1);
  uint64_t pid = 0;
  return ParseNumber(name, INT_MAX, pid) ? static_cast<pid_t>(pid) : 0;
}

}  // namespace

int NewHiddenFileBeside(const std::string& beside, std::string& name, bool oldText) {
  std::string tag = oldText ? std::string("old") : std::to_string(getpid());
  name = JoinHost(HostParent(beside), HiddenPrefix(beside) + tag + ".XXXXXX");
  return mkostemp(name.data(), O_CLOEXEC);
}

void RemoveLeftoversBeside(const std::string& beside) {
  const std::string dirName = HostParent(beside);
  const std::string prefix = HiddenPrefix(beside);
  DIR* dir = opendir(dirName.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = readdir(dir)) {
    pid_t maker = MakerOf(entry->d_name, prefix);
    if (maker <= 0 || maker == getpid()) continue;
    if (!ProcessGone(maker)) continue;
    const std::string path = JoinHost(dirName, entry->d_name);
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid()) {
      unlink(path.c_str());
    }
  }
  closedir(dir);
}

}  // namespace korvan
