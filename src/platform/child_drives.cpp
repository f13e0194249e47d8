// The drive mapping handed to children, and the DOS and host forms of a path either way.
#include "platform/child_drives.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/dos_names.h"

namespace korvan {

namespace fs = std::filesystem;

namespace {

// Under compares paths as text, so both sides must first pass through here to agree on links, dots
// and relative parts. Components that don't exist yet are kept, and when weakly_canonical fails
// the path comes back as given.
std::string Canonical(std::string_view path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(fs::path(std::string(path)), ec), ec);
  return ec ? std::string(path) : p.lexically_normal().string();
}

// `path` (canonical) under `root` (canonical): the remaining components, or false.
bool Under(const std::string& path, const std::string& root, std::vector<std::string>& rest) {
  if (path.compare(0, root.size(), root) != 0) return false;
  // The match must end at a component boundary: "/home/ab" is not under "/home/a". The root "/" is
  // exempt because it already ends in the separator.
  if (path.size() > root.size() && root != "/" && path[root.size()] != '/') return false;
  // Cleared only on a match, so after a false result `rest` still holds what an earlier call left
  // there.
  rest.clear();
  for (const fs::path& part : fs::path(path.substr(root.size())).relative_path()) {
    if (!part.empty() && part != ".") rest.push_back(part.string());
  }
  return true;
}

}  // namespace

// DrivesFromEnvironment reads these variables back, so both must build the names alike: drive 0 is
// A, and drive 2 gives the prefix followed by C.
EnvironmentList ChildDriveEnvironment(const DosDrives& drives) {
  EnvironmentList env;
  for (int d = 0; d < DosDrives::kDrives; ++d) {
    if (!drives.Exists(d)) continue;
    env.emplace_back(std::string(kChildDrivePrefix) + static_cast<char>('A' + d), drives.Root(d));
  }
  DosPath current{drives.Current(), drives.CurrentDir(drives.Current())};
  env.emplace_back(std::string(kChildCurrentDirectory), current.Text());
  return env;
}

std::optional<DosDrives> DrivesFromEnvironment() {
  std::array<std::string, DosDrives::kDrives> roots;
  for (int d = 0; d < DosDrives::kDrives; ++d) {
    std::string name = std::string(kChildDrivePrefix) + static_cast<char>('A' + d);
    // A root has to be an absolute host path; anything else leaves the drive out.
    if (const char* root = std::getenv(name.c_str()); root != nullptr && *root == '/') {
      roots[static_cast<size_t>(d)] = root;
    }
  }
  if (roots[2].empty()) return std::nullopt;
  DosDrives drives(roots);
  if (const char* cwd = std::getenv(std::string(kChildCurrentDirectory).c_str())) {
    DosPath current;
    // The directory is set only once the text has parsed and its drive has been accepted as
    // current.
    if (drives.Parse(cwd, current) == 0 && drives.SetCurrent(current.drive)) {
      drives.SetCurrentDir(current.drive, current.parts);
    }
  }
  return drives;
}

bool IsDosPathOnDrive(const DosDrives& drives, std::string_view text) {
  if (text.size() < 2 || text[1] != ':') return false;
  char letter = text[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  return letter >= 'A' && letter <= 'Z' && drives.Exists(letter - 'A');
}

bool DosToHostPath(const DosDrives& drives, std::string_view dosPath, std::string& host) {
  DosPath path;
  if (drives.Parse(dosPath, path) != 0) return false;
  // A bare root has no last component to split off, and size() - 1 below would wrap around.
  if (path.parts.empty()) {
    host = drives.Root(path.drive);
    return true;
  }
  std::string dir;
  if (drives.HostDir(path, path.parts.size() - 1, dir) != 0) return false;
  const std::string& last = path.parts.back();
  // An existing entry keeps its host spelling; a missing one gets a name for a new file, so paths
  // of files yet to be created can be converted as well.
  std::string name = DosDrives::FindEntry(dir, last).value_or(HostNameForNew(last));
  host = dir + (dir.empty() || dir.back() == '/' ? "" : "/") + name;
  return true;
}

std::string HostToDosPath(const DosDrives& drives, std::string_view hostPath) {
  std::string path = Canonical(hostPath);
  int best = -1;
  size_t bestLength = 0;
  std::vector<std::string> rest, bestRest;
  for (int d = 0; d < DosDrives::kDrives; ++d) {
    if (!drives.Exists(d)) continue;
    std::string root = Canonical(drives.Root(d));
    // With C: at "/home" and D: at "/home/w", "/home/w/a.c" belongs to D:. Of equally long roots
    // the lower drive letter stays.
    if (Under(path, root, rest) && (best < 0 || root.size() > bestLength)) {
      best = d;
      bestLength = root.size();
      bestRest = rest;
    }
  }
  if (best < 0) return {};
  DosPath dos{best, {}};
  for (const std::string& part : bestRest) {
    dos.parts.push_back(DosNameOfHost(part).value_or(part));
  }
  const std::vector<std::string>& current = drives.CurrentDir(best);
  // The path must be strictly deeper than the current directory, or the directory itself would
  // become an empty string, which means "on no drive". With C:\WORK current, C:\WORK\SRC\A.C
  // becomes SRC\A.C.
  bool underCurrent = best == drives.Current() && dos.parts.size() > current.size() &&
                      std::equal(current.begin(), current.end(), dos.parts.begin());
  if (!underCurrent) return dos.Text();
  std::string relative;
  for (size_t i = current.size(); i < dos.parts.size(); ++i) {
    if (!relative.empty()) relative += '\\';
    relative += dos.parts[i];
  }
  return relative;
}

}  // namespace korvan
