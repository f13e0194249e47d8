// Host path pieces the DOS services share: joining a directory and a name, a path's directory
// and last component, and the mode bits DOS takes for its read-only attribute.
#pragma once

#include <sys/stat.h>

#include <string>

namespace korvan {

inline std::string JoinHost(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

// Pre: `path` is absolute.
inline std::string HostParent(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

inline std::string HostBaseName(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// A file (or directory) its owner may not write counts as read-only, also for root.
inline bool ReadOnlyMode(mode_t mode) {
  return (mode & S_IWUSR) == 0;
}

}  // namespace korvan
