// What a file on the host keeps when its text is replaced: its owner, group, mode and extended
// attributes (ACLs among them), and who may write it in the first place.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <span>
#include <string>

namespace korvan {

// Who a process is to the host's permission checks.
struct HostCredentials {
  uid_t user = 0;
  gid_t group = 0;
  std::span<const gid_t> groups;  // the supplementary groups
};

// Whether a new file made by `who` can be given the owner and group of `old`: root can give
// anything; anyone else only keeps an owner that is their own and a group they are in.
bool CanGiveOwnership(const struct stat& old, const HostCredentials& who);

// Gives the file `to` the owner, group, mode and extended attributes of `from` (whose status is
// `old`); false when any of them could not be kept, and then `to` may have some of them.
bool GiveAttributesOf(const std::string& from, const struct stat& old, const std::string& to);

// For the open new file `fd` holding a copy of the text of a file whose status is `old` (a
// backup, an emergency save): gives it the old file's owner and group where the host allows,
// and returns the mode it should have, the old one's less the set-id bits and, when the group
// could not be given, less the group's, so that no one reads the copy who could not read the
// file.
mode_t ShareOwnership(int fd, const struct stat& old);

// Whether this process may write the entry at `path` (whose mode is `mode`): the host's own
// access check, through groups and ACLs. Root, whom the host lets write anything, is refused a
// file its owner may not write, which is what DOS's read-only attribute is on this host.
bool HostWritable(const std::string& path, mode_t mode);

// CanGiveOwnership for this process.
bool MayGiveOwnership(const struct stat& old);

}  // namespace korvan
