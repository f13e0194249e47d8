// DOS path parsing and case-insensitive resolution on the host.
#include "platform/dos_drives.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/dos_error.h"
#include "platform/dos_names.h"

namespace korvan {

// Turns DOS paths into a drive and upper-case components, and finds those on the host. Parse
// checks the text and the drive without looking at host directories; HostDir then walks the
// components down from the drive's host root, with FindEntry matching each one in any case. A
// drive exists when its root is not empty, and HostDir relies on Parse having checked that.
std::string DosPath::Text() const {
  std::string out;
  out += static_cast<char>('A' + drive);
  out += ":\\";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '\\';
    out += parts[i];
  }
  return out;
}

DosDrives::DosDrives(std::array<std::string, kDrives> roots) : roots_(std::move(roots)) {
  // Roots lose their trailing slashes so that joining adds exactly one; "/" itself stays and
  // HostDir treats it apart.
  for (auto& root : roots_)
    while (root.size() > 1 && root.back() == '/') root.pop_back();
}

bool DosDrives::Exists(int drive) const noexcept {
  return drive >= 0 && drive < kDrives && !roots_[drive].empty();
}

bool DosDrives::SetCurrent(int drive) noexcept {
  if (!Exists(drive)) return false;
  current_ = drive;
  return true;
}

uint16_t DosDrives::Parse(std::string_view path, DosPath& out, bool wildcardLast) const {
  int drive = current_;
  if (path.size() >= 2 && path[1] == ':') {
    char letter = path[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return kDosPathNotFound;
    drive = letter - 'A';
    path.remove_prefix(2);
  }
  if (!Exists(drive)) return kDosPathNotFound;
  if (path.empty()) return kDosPathNotFound;
  std::vector<std::string> parts;
  if (path[0] == '\\' || path[0] == '/') {
    path.remove_prefix(1);
  } else {
    // Each drive has its own current directory. With SRC current on C:, "C:..\LIB\" starts from
    // SRC, drops it and ends as LIB.
    parts = dirs_[drive];
  }
  while (!path.empty()) {
    size_t end = path.find_first_of("\\/");
    std::string_view part = path.substr(0, end);
    path = end == std::string_view::npos ? std::string_view() : path.substr(end + 1);
    bool last = path.empty();
    if (part.empty()) {
      if (last) break;  // a trailing separator
      return kDosPathNotFound;
    }
    if (part == ".") continue;
    if (part == "..") {
      // At the root ".." does nothing, so a path cannot climb above the drive's host directory.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    while (part.size() > 1 && part.back() == '.') part.remove_suffix(1);
    if (!ValidDosComponent(part, wildcardLast && last)) return kDosPathNotFound;
    parts.push_back(DosUpper(part));
  }
  out.drive = drive;
  out.parts = std::move(parts);
  return kDosOk;
}

std::optional<std::string> DosDrives::FindEntry(const std::string& hostDir,
                                                std::string_view dosName) {
  DIR* dir = opendir(hostDir.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (dirent* entry = readdir(dir)) {
    std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    auto dos = DosNameOfHost(name);
    if (!dos || *dos != dosName) continue;
    // When names differ only in case, the lowest in byte order wins, whatever order readdir gives:
    // ONE.PAS comes before One.pas.
    if (!best || name < *best) best = std::string(name);
  }
  closedir(dir);
  return best;
}

uint16_t DosDrives::HostDir(const DosPath& path, size_t count, std::string& hostDir) const {
  std::string dir = roots_[path.drive];
  for (size_t i = 0; i < count; ++i) {
    auto name = FindEntry(dir, path.parts[i]);
    if (!name) return kDosPathNotFound;
    std::string next = dir == "/" ? "/" + *name : dir + "/" + *name;
    struct stat st;
    // stat follows symlinks, so a link to a directory can be walked through.
    if (stat(next.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return kDosPathNotFound;
    dir = std::move(next);
  }
  hostDir = std::move(dir);
  return kDosOk;
}

}  // namespace korvan
