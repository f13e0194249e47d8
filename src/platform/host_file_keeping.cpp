// Owner, group, mode and extended attributes carried from an old file to its replacement.
#include "platform/host_file_keeping.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "platform/host_paths.h"

namespace korvan {
namespace {

// The names of the extended attributes of `path`, each ended by a NUL; false when they cannot be
// read (a file system without them has none).
bool AttributeNames(const std::string& path, std::vector<char>& names) {
  for (;;) {
    ssize_t size = llistxattr(path.c_str(), nullptr, 0);
    if (size < 0) return errno == ENOTSUP;
    names.resize(static_cast<size_t>(size));
    if (size == 0) return true;
    ssize_t got = llistxattr(path.c_str(), names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<size_t>(got));
      return true;
    }
    if (errno != ERANGE) return false;  // grown meanwhile: again
  }
}

bool CopyAttribute(const std::string& from, const std::string& to, const char* name) {
  std::vector<char> value;
  for (;;) {
    ssize_t size = lgetxattr(from.c_str(), name, nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<size_t>(size));
    ssize_t got = lgetxattr(from.c_str(), name, value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<size_t>(got));
      break;
    }
    if (errno != ERANGE) return false;
  }
  return lsetxattr(to.c_str(), name, value.data(), value.size(), 0) == 0;
}

}  // namespace

bool CanGiveOwnership(const struct stat& old, const HostCredentials& who) {
  if (who.user == 0) return true;
  if (old.st_uid != who.user) return false;
  return old.st_gid == who.group ||
         std::find(who.groups.begin(), who.groups.end(), old.st_gid) != who.groups.end();
}

bool MayGiveOwnership(const struct stat& old) {
  std::vector<gid_t> groups(static_cast<size_t>(std::max(getgroups(0, nullptr), 0)));
  int count = getgroups(static_cast<int>(groups.size()), groups.data());
  groups.resize(static_cast<size_t>(std::max(count, 0)));
  return CanGiveOwnership(old, {geteuid(), getegid(), groups});
}

bool GiveAttributesOf(const std::string& from, const struct stat& old, const std::string& to) {
  // The owner first: a change of owner takes away the set-id bits the mode then puts back.
  if (chown(to.c_str(), old.st_uid, old.st_gid) != 0) return false;
  if (chmod(to.c_str(), old.st_mode & 07777) != 0) return false;
  std::vector<char> names;
  if (!AttributeNames(from, names)) return false;
  for (size_t at = 0; at < names.size(); at += std::string_view(names.data() + at).size() + 1) {
    if (!CopyAttribute(from, to, names.data() + at)) return false;
  }
  struct stat now;
  return stat(to.c_str(), &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
         (now.st_mode & 07777) == (old.st_mode & 07777);
}

mode_t ShareOwnership(int fd, const struct stat& old) {
  mode_t mode = old.st_mode & 0777;
  if (fchown(fd, old.st_uid, old.st_gid) != 0 &&
      fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    mode &= ~static_cast<mode_t>(S_IRWXG);
  }
  return mode;
}

bool HostWritable(const std::string& path, mode_t mode) {
  if (geteuid() == 0) return !ReadOnlyMode(mode);
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace korvan
