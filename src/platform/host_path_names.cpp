// Host paths to DOS names: the path made absolute and plain, then put under the drive whose root
// holds it.
#include "platform/host_path_names.h"

#include <limits.h>
#include <stdlib.h>

#include <vector>

#include "platform/dos_drives.h"
#include "platform/dos_names.h"

namespace korvan {

namespace {

constexpr int kDriveC = 2;
constexpr int kDriveZ = 25;

// The components of an absolute path with ".", ".." and repeated slashes applied.
std::vector<std::string> PlainComponents(std::string_view path) {
  std::vector<std::string> parts;
  while (!path.empty()) {
    size_t end = path.find('/');
    std::string_view part = path.substr(0, end);
    path = end == std::string_view::npos ? std::string_view() : path.substr(end + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.emplace_back(part);
  }
  return parts;
}

std::string Joined(const std::vector<std::string>& parts, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += "/" + parts[i];
  return out.empty() ? "/" : out;
}

// The first `count` components as the host resolves them, or as written when they do not exist.
std::vector<std::string> Resolved(const std::vector<std::string>& parts, size_t count) {
  std::string dir = Joined(parts, count);
  char resolved[PATH_MAX];
  if (realpath(dir.c_str(), resolved) == nullptr) return {parts.begin(), parts.begin() + count};
  return PlainComponents(resolved);
}

bool Under(const std::vector<std::string>& path, const std::vector<std::string>& root) {
  if (path.size() <= root.size()) return false;
  for (size_t i = 0; i < root.size(); ++i) {
    if (path[i] != root[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> DosNameOfHostPath(const DosDrives& drives, std::string_view hostPath) {
  if (hostPath.empty() || hostPath.back() == '/') return std::nullopt;
  std::string absolute(hostPath);
  if (absolute[0] != '/') absolute = drives.Root(kDriveC) + "/" + absolute;
  std::vector<std::string> parts = PlainComponents(absolute);
  if (parts.empty() || hostPath.ends_with("/.") || hostPath.ends_with("/..") || hostPath == "." ||
      hostPath == "..") {
    return std::nullopt;
  }
  std::vector<std::string> path = Resolved(parts, parts.size() - 1);
  path.push_back(parts.back());

  std::vector<std::string> root = PlainComponents(drives.Root(kDriveC));
  std::vector<std::string> rootC = Resolved(root, root.size());
  DosPath dos;
  size_t skip = 0;
  if (Under(path, rootC)) {
    dos.drive = kDriveC;
    skip = rootC.size();
  } else {
    dos.drive = kDriveZ;
  }
  for (size_t i = skip; i < path.size(); ++i) {
    auto name = DosNameOfHost(path[i]);
    if (!name) return std::nullopt;
    dos.parts.push_back(*name);
  }
  return dos.Text();
}

}  // namespace korvan
